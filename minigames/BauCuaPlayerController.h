// The seven screen seats of the dice table, rotated so that the player sits at screen seat 0:
// filled at each room initialisation, changed by joins and leaves. Lives in "BauCuaInGame".
// Main thread only.
#pragma once

#include <vector>

#include "foundation/BaseComponent.h"
#include "minigames/BauCua_Seat.h"
#include "platform/engine/Ref.h"

namespace krvo {

class BauCuaPlayerController : public BaseComponent {
public:
    [[nodiscard]] BauCua_Seat* SeatAt(size_t screenSeat) const;
    [[nodiscard]] size_t SeatCount() const { return _seats.size(); }

    // What the scene sets: the seats in screen order.
    void SetSeats(const std::vector<BauCua_Seat*>& seats);

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void OnPlayerInit();
    void OnPlayerJoin(BauCua_PlayerData& entry);
    void OnPlayerLeave(BauCua_PlayerData& entry);

    std::vector<engine::Ref<BauCua_Seat>> _seats;
};

}  // namespace krvo
