#include "minigames/RealtimeRoomController.h"

#include "backend/TableService.h"
#include "table/RealtimeManager.h"

namespace krvo {

void RealtimeRoomController::OnInit() {
    SingletonTemplateBaseView<RealtimeRoomController>::OnInit();
    engine::Ref<RealtimeRoomController> self(this);
    TableService::Instance().DiceRoomPlayers = [self] {
        const RealtimeRoomController* live = self.Get();
        return live ? live->GetAllPlayerOnGame() : std::vector<std::string>{};
    };
}

void RealtimeRoomController::LeaveRoom() {
    IsInGame = false;
    const std::optional<platform::Room> room = std::move(CurrentRoom);
    CurrentRoom.reset();
    TableService::Instance().LeaveTable();
    if (RealtimeManager* manager = RealtimeManager::Instance()) {
        if (platform::RealtimeClient* client = manager->Client(); client && room) {
            client->LeaveRoom(*room);
        }
    }
    OnLeavedRoomHandler.Raise(roomInfo);
}

std::vector<std::string> RealtimeRoomController::GetAllPlayerOnGame() const {
    std::vector<std::string> players;
    for (const Seat& seat : Seats) {
        if (seat.playerData) {
            players.push_back(seat.playerData->id);
        }
    }
    return players;
}

}  // namespace krvo
