// Stands in for the player of a headless run, who has no screen to tap: the guest login on each
// arrival at "Login", the name step of the new-player set-up on "SetupNewPlayer", and the end
// of the run a while after the player is home with the realtime login. Kept across scenes.
// Main thread only.
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace krvo {

struct HeadlessPlayerOptions {
    bool guestLogin = false;
    bool untilHome = false;
    // Real seconds between reaching home and the end of the run.
    double homeLingerSeconds = 3.0;
    // Called once when home is reached with the realtime login.
    std::function<void()> onHome;
};

class HeadlessPlayer : public engine::Component {
public:
    explicit HeadlessPlayer(HeadlessPlayerOptions options) : _options(std::move(options)) {}

    // The name a headless set-up gives the player: long enough, and not a guest name.
    [[nodiscard]] static std::string SetupName(const std::string& accountId);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    engine::Routine TapGuestLogin();
    engine::Routine CompleteSetup();
    engine::Routine WatchForHome();

    HeadlessPlayerOptions _options;
};

}  // namespace krvo
