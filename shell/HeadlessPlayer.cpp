#include "shell/HeadlessPlayer.h"

#include <string_view>

#include "backend/AccountManager.h"
#include "foundation/ConnectType.h"
#include "foundation/SceneConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "shell/KRVO_Controller.h"

namespace krvo {

namespace {

bool IsActive(std::string_view scene) {
    return engine::Scenes::ActiveName() == scene;
}

}  // namespace

std::string HeadlessPlayer::SetupName(const std::string& accountId) {
    const size_t keep = 6;
    return "Player " +
           (accountId.size() > keep ? accountId.substr(accountId.size() - keep) : accountId);
}

void HeadlessPlayer::OnCreate() {
    Object().SetPersistent(true);
}

void HeadlessPlayer::OnFirstFrame() {
    if (_options.guestLogin) {
        StartRoutine(TapGuestLogin());
        StartRoutine(CompleteSetup());
    }
    StartRoutine(WatchForHome());
}

// Routines resume after the frame's first-frame hooks, so the screen has started by then.
engine::Routine HeadlessPlayer::TapGuestLogin() {
    for (;;) {
        auto atLogin = engine::Wait::Until([] { return IsActive(SceneConfig::LOGIN); });
        co_await atLogin;
        if (KRVO_Controller* controller = KRVO_Controller::Instance()) {
            engine::Log::Info("[App] guest login");
            controller->TLoginSystem();
        }
        auto leftLogin = engine::Wait::Until([] { return !IsActive(SceneConfig::LOGIN); });
        co_await leftLogin;
    }
}

// What the set-up screen's name step does once the player typed a name.
engine::Routine HeadlessPlayer::CompleteSetup() {
    for (;;) {
        auto atSetup = engine::Wait::Until([] { return IsActive(SceneConfig::SETUP); });
        co_await atSetup;
        const std::string name = SetupName(AccountManager::Instance().MyAccount.Id());
        engine::Log::Info("[App] new player set-up as \"" + name + "\"");
        engine::Ref<HeadlessPlayer> self(this);
        AccountManager::Instance().UpdateName(
            name,
            [self](const std::string&) {
                KRVO_Controller* controller = KRVO_Controller::Instance();
                if (self && controller) {
                    controller->ProcessAfterSetupNewPlayer();
                }
            },
            [](const std::string& code) {
                engine::Log::Error("[App] the set-up name was refused: " + code);
            });
        auto leftSetup = engine::Wait::Until([] { return !IsActive(SceneConfig::SETUP); });
        co_await leftSetup;
    }
}

engine::Routine HeadlessPlayer::WatchForHome() {
    auto home = engine::Wait::Until([] {
        const KRVO_Controller* controller = KRVO_Controller::Instance();
        return IsActive(SceneConfig::HOME) && controller &&
               controller->SystemConnectType() == ConnectType::Connected;
    });
    co_await home;
    engine::Log::Info("[App] home with the realtime login");
    if (_options.onHome) {
        _options.onHome();
    }
    if (_options.untilHome) {
        auto linger = engine::Wait::RealSeconds(_options.homeLingerSeconds);
        co_await linger;
        engine::Log::Info("[App] ending the run");
        engine::Engine::Require().Quit();
    }
}

}  // namespace krvo
