/*
 * Hands out the one listener manager, kept in run-local storage between calls.
 */
#include "table/ListenerManager.h"

#include "platform/engine/RunScope.h"

namespace krvo {

ListenerManager& ListenerManager::Instance() {
    static engine::RunLocal<ListenerManager> instance;
    return instance.Get();
}

}  // namespace krvo
