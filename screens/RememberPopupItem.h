// One remembered-login slot in the remembered-logins popup: its title and user name when
// filled, the empty look otherwise; a tap opens the login popup with the slot. Main thread only;
// the popup's tree owns it.
#pragma once

#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/RememberAccountService.h"

namespace krvo {

class RememberPopupItem : public BaseComponent {
public:
    [[nodiscard]] RememberAccountService::RememberId Id() const { return _id; }
    [[nodiscard]] const RememberAccountService::RememberUserData& RememberData() const {
        return _rememberData;
    }

    // What the template sets.
    void SetId(RememberAccountService::RememberId id) { _id = id; }
    void SetParts(engine::Button* open, engine::SceneObject* hasData, engine::SceneObject* noData,
                  engine::Text* title, engine::Text* username) {
        _openButton = open;
        _hasDataObject = hasData;
        _noDataObject = noData;
        _titleText = title;
        _usernameText = username;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    RememberAccountService::RememberId _id = RememberAccountService::RememberId::remember_1;
    engine::Ref<engine::Button> _openButton;
    engine::Ref<engine::SceneObject> _hasDataObject;
    engine::Ref<engine::SceneObject> _noDataObject;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _usernameText;
    RememberAccountService::RememberUserData _rememberData;
};

}  // namespace krvo
