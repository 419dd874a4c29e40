// The controller's link to the realtime server: the connection state it shows the player (raised
// on the controller's ConnectHandler), the reconnection and its watchdog, the zone login and the
// loss of the connection, and the reactions to entering and leaving a mini-game room. Owned by
// KRVO_Controller, which outlives it and runs its watchdog; main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/ConnectType.h"
#include "minigames/RealtimeRoomController.h"
#include "platform/engine/Routine.h"

namespace krvo {

class KRVO_Controller;

class RealtimeLink {
public:
    explicit RealtimeLink(KRVO_Controller& controller) : _controller(controller) {}

    [[nodiscard]] ConnectType State() const { return _state; }
    // Logs a change and raises the controller's ConnectHandler, changed or not.
    void SetState(ConnectType state);
    // Forgets the state without raising it: the widgets that show it are rebuilt with the scene.
    void ForgetState() { _state = ConnectType::None; }
    [[nodiscard]] bool IsLoggedIn() const;
    // Connects again while the last web-service login is recent, otherwise goes to the login.
    void Reconnect();
    void AfterLoginRealtime();
    void OnLogin(bool isLogin);
    void OnDisconnect();
    // Every few seconds: on the home scene with the services up, no popup open and no
    // connection, reconnects. Runs for the controller's life.
    engine::Routine Watchdog();

    void OnJoinedRoom(const RealtimeRoomController::RealtimeRoomInfo& info);
    void OnLeavedRoom();
    void OnBeginJoinRoom();
    void OnJoinRoomError();

private:
    KRVO_Controller& _controller;
    ConnectType _state = ConnectType::None;
};

}  // namespace krvo
