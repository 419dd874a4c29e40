// The hook every StorageManager load passes its key through before reading. It accepts every
// key; a key check would go here. Main thread only; `Instance()` owns the one instance.
#pragma once

#include <string_view>

namespace krvo {

class StorageKey {
public:
    static StorageKey& Instance();

    void TestKey(std::string_view key) const;
};

}  // namespace krvo
