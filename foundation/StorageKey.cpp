/*
 * Keeps the key hook's instance in a run-local holder; TestKey ignores its argument.
 */
#include "foundation/StorageKey.h"

#include "platform/engine/RunScope.h"

namespace krvo {

StorageKey& StorageKey::Instance() {
    static engine::RunLocal<StorageKey> instance;
    return instance.Get();
}

void StorageKey::TestKey(std::string_view) const {}

}  // namespace krvo
