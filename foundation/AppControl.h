// The app controller as the layers below the app layer see it: the few operations their views,
// popups and managers call on it, and its connection event. The app layer's controller derives
// from it and makes itself current when it wins; Current() is null before that and after it is
// destroyed. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/AppData.h"
#include "foundation/BaseView.h"
#include "foundation/ConnectType.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace krvo {

class AppControl : public BaseView {
public:
    static constexpr std::string_view HOME_SCENE = "Home";

    [[nodiscard]] static AppControl* Current() { return _current.Get(); }

    // Set in the scene: the realtime host used when the web-service client runs locally.
    std::string RealtimeHost;

    engine::Event<ConnectType> ConnectHandler;

    [[nodiscard]] virtual bool IsFullLoggedIn() const = 0;
    // True while a scene change is in progress.
    [[nodiscard]] virtual bool IsLoaddingScene() const = 0;
    // Clears the scene-change mark; the root view of each scene calls it once it has started.
    virtual void EndLoadScene() = 0;
    virtual void GotoHome() = 0;
    virtual void Logout() = 0;
    virtual void ShowMessageOffLine() = 0;

    // What the screens ask of the controller: the persisted settings, the logins and links,
    // the routes of the login, language and new-player screens, the deleted-account logout and
    // the shared messages and ads.
    using ErrorCodeCallback = std::function<void(const std::string&)>;
    engine::Event<> InitServiceCompleteHandler;
    [[nodiscard]] virtual krvo::AppData& AppData() = 0;
    virtual void SaveAppData() = 0;
    virtual void SetSaveEnergyMode(bool turnOn) = 0;
    virtual void StartGame() = 0;
    virtual void GotoConfig() = 0;
    virtual void Login() = 0;
    virtual void TLoginSystem() = 0;
    virtual void TLoginFacebook(std::function<void(const std::string&)> errorCalback) = 0;
    virtual void TLoginUserName(const std::string& email, const std::string& password,
                                std::function<void()> callback = {},
                                ErrorCodeCallback errorCallback = {}) = 0;
    virtual void TLink(const std::string& email, const std::string& password) = 0;
    // callback runs once the backend accepted the link, before the login goes on.
    virtual void TLinkFacebook(ErrorCodeCallback errorCalback = {},
                               std::function<void()> callback = {}) = 0;
    virtual void ProcessAfterSetupNewPlayer() = 0;
    virtual void LogoutByDeletedAccount() = 0;
    virtual void ChangeLanguage(int32_t systemLanguage) = 0;
    virtual void GoBackSceneAfterChangeLanguage() = 0;
    virtual void ShowErrorMessage(const std::string& code) = 0;
    virtual void ShowNotUseInGame() = 0;
    virtual void ShowRewarded(std::function<void(bool)> callback) = 0;

    // What home, the lobby and the game menu ask: a route by scene name (the current scene is
    // skipped), the friend scene on a tab, whether the web services are loaded, and the lobby
    // variant the game menu centres on once (read and reset to -1).
    virtual void GotoScene(std::string_view scene) = 0;
    virtual void GotoFriend(int32_t indexTab) = 0;
    [[nodiscard]] virtual bool IsInitService() const = 0;
    [[nodiscard]] virtual int32_t TakeVariantHome() = 0;

protected:
    static void SetCurrent(AppControl* control) { _current = control; }

private:
    static inline engine::Ref<AppControl> _current;
};

}  // namespace krvo
