#include "minigames/BauCuaService.h"

#include "backend/MyQorvex.h"
#include "platform/engine/RunScope.h"

namespace krvo {

BauCuaService& BauCuaService::Instance() {
    static engine::RunLocal<BauCuaService> instance;
    return instance.Get();
}

}  // namespace krvo
