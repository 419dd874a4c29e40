#include "table/ListenerManager.h"

namespace krvo {

ListenerManager& ListenerManager::Instance() {
    static ListenerManager instance;
    return instance;
}

}  // namespace krvo
