#include "foundation/StorageKey.h"

namespace krvo {

StorageKey& StorageKey::Instance() {
    static StorageKey instance;
    return instance;
}

void StorageKey::TestKey(std::string_view) const {}

}  // namespace krvo
