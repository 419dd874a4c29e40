/*
 * Turns a press on either button into a quick-join request to RealtimeRoomController, naming the
 * dice game and that button's table type; without a room controller the press does nothing.
 */
#include "minigames/BauCuaHomeView.h"

#include "minigames/RealtimeRoomController.h"

namespace krvo {

namespace {

void QuickJoin(const char* tableType) {
    if (RealtimeRoomController* rooms = RealtimeRoomController::Instance()) {
        rooms->QuickJoin(RealtimeRoomController::BAUCUA_GAME_TYPE, tableType);
    }
}

}  // namespace

void BauCuaHomeView::OnAddEvent() {
    BaseSceneView::OnAddEvent();
    // A button that is not set is skipped, and the other still works.
    if (engine::Button* chip = _playChipBauCuaButton.Get()) {
        _subscriptions.Add(chip->OnClick.Subscribe(
            [] { QuickJoin(RealtimeRoomController::BAUCUA_CHIP_TABLE_TYPE); }));
    }
    if (engine::Button* gem = _playGemBauCuaButton.Get()) {
        _subscriptions.Add(gem->OnClick.Subscribe(
            [] { QuickJoin(RealtimeRoomController::BAUCUA_GEM_TABLE_TYPE); }));
    }
}

}  // namespace krvo
