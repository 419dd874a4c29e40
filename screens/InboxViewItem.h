// One row of the inbox list: the message's title, date, sender line, unread and claimed marks,
// and the button that opens its detail. Shares the message record with the inbox service, so
// the marks follow the service's read and claim events. Main thread only; the list's content
// object owns the row.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/BaseComponent.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/InboxService.h"

namespace krvo {

class InboxViewItem : public BaseComponent {
public:
    // Odd rows and even rows among the siblings.
    engine::Color color1{1, 1, 1, 1};
    engine::Color color2{0, 0, 0, 0};

    void SetData(const InboxService::InboxPtr& inbox);
    [[nodiscard]] const InboxService::InboxPtr& Data() const { return _inbox; }

    // "inbox_date" with the local time of when in place of "[DATE]".
    [[nodiscard]] static std::string DateText(int64_t when);
    // The sender line of a message: staff at once, a player's name once the account lookup
    // answers ("..." meanwhile, and kept when the answer comes after the label is gone); an
    // empty sender shows no line.
    static void ShowSender(engine::Text& label, const std::string& fromId);

    struct Parts {
        engine::Image* background = nullptr;
        engine::Text* title = nullptr;
        engine::Text* date = nullptr;
        engine::Text* from = nullptr;
        engine::SceneObject* unread = nullptr;
        engine::SceneObject* claimed = nullptr;
        engine::Button* open = nullptr;
    };
    // What the template sets.
    void SetParts(const Parts& parts);

protected:
    void OnAddEvent() override;

private:
    void ShowStatus();

    InboxService::InboxPtr _inbox;
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _dateText;
    engine::Ref<engine::Text> _fromText;
    engine::Ref<engine::SceneObject> _unreadObject;
    engine::Ref<engine::SceneObject> _claimedObject;
    engine::Ref<engine::Button> _openButton;
};

}  // namespace krvo
