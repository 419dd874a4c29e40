#include "backend/GiftManager.h"

#include "backend/MyQorvex.h"

namespace krvo {

GiftManager& GiftManager::Instance() {
    static GiftManager instance;
    return instance;
}

}  // namespace krvo
