// One inbox message in full inside the detail popup: title, date, sender, text, its gift
// packages and the claim button; showing it marks the message read. Main thread only; the
// popup owns the view.
#pragma once

#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/InboxService.h"
#include "ui/boxes/ListPackageBox.h"

namespace krvo {

class InboxDetailView : public BaseComponent {
public:
    void SetData(const InboxService::InboxPtr& inbox);
    [[nodiscard]] const InboxService::InboxPtr& Data() const { return _inbox; }

    struct Parts {
        engine::Text* title = nullptr;
        engine::Text* date = nullptr;
        engine::Text* from = nullptr;
        engine::Text* message = nullptr;
        ListPackageBox* packages = nullptr;
        engine::SceneObject* claimed = nullptr;
        engine::Button* claim = nullptr;
    };
    // What the template sets.
    void SetParts(const Parts& parts);

protected:
    void OnAddEvent() override;

private:
    void ShowStatus();
    void Claim();

    InboxService::InboxPtr _inbox;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _dateText;
    engine::Ref<engine::Text> _fromText;
    engine::Ref<engine::Text> _messageText;
    engine::Ref<ListPackageBox> _listPackageBox;
    engine::Ref<engine::SceneObject> _claimedObject;
    engine::Ref<engine::Button> _claimButton;
};

}  // namespace krvo
