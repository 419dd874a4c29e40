// The root view of "Login": on each start it asks for the language while none is chosen, else
// shows the terms once (the automatic login runs on their acceptance) or logs in by the stored
// login type; its buttons log in as a guest, open the remembered user-name logins or sign in
// with Facebook. Once the services are loaded it goes home. Main thread only; the scene owns it.
#pragma once

#include <string_view>

#include "foundation/BaseSceneView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class LoginView : public BaseSceneView {
public:
    // The popup the login button opens (the remembered user-name logins).
    static constexpr std::string_view REMEMBER_POPUP = "RememberPopup";

    // What the scene sets.
    void SetButtons(engine::Button* guest, engine::Button* login, engine::Button* facebook) {
        _guestButton = guest;
        _loginButton = login;
        _facebookButton = facebook;
    }
    void SetNodes(engine::SceneObject* line, engine::SceneObject* social) {
        _lineNode = line;
        _socialNode = social;
    }
    void SetVersionText(engine::RichText* version) { _versionText = version; }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void OnClickGuestButtonHandler();
    void OnClickLoginButtonHandler();
    void OnClickFacebookButtonHandler();

    engine::Ref<engine::Button> _guestButton;
    engine::Ref<engine::Button> _loginButton;
    engine::Ref<engine::Button> _facebookButton;
    engine::Ref<engine::SceneObject> _lineNode;
    engine::Ref<engine::SceneObject> _socialNode;
    engine::Ref<engine::RichText> _versionText;
};

}  // namespace krvo
