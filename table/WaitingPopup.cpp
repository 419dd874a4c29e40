#include "table/WaitingPopup.h"

#include "platform/engine/Log.h"

namespace krvo {

namespace {
bool& Flag() {
    static bool shown = false;
    return shown;
}
}  // namespace

void WaitingPopup::ShowPopup() {
    if (!Flag()) {
        engine::Log::Info("waiting for players");
    }
    Flag() = true;
}

void WaitingPopup::HidePopup() {
    Flag() = false;
}

bool WaitingPopup::IsShown() {
    return Flag();
}

}  // namespace krvo
