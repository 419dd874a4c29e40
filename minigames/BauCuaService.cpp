#include "minigames/BauCuaService.h"

#include "backend/MyQorvex.h"

namespace krvo {

BauCuaService& BauCuaService::Instance() {
    static BauCuaService instance;
    return instance;
}

}  // namespace krvo
