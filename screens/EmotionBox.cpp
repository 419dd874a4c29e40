/*
 * Builds the picker's items by cloning one template per entry of the emoticon list and passes a
 * press on a clone up to the picker's own handler. The template is switched off on creation and
 * cloned on init, so changes to the list after that add no items. Show and Hide only toggle the
 * object, which keeps the clones between openings.
 */
#include "screens/EmotionBox.h"

#include "foundation/EngineUtils.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/EmotionItem.h"

namespace krvo {

const std::vector<std::string>& EmotionBox::DefaultEmotions() {
    // The fourth is the white smiling face U+263A; U+1263A is no emoticon at all.
    static const std::vector<std::string> emotions{"\U0001F600", "\U0001F603", "\U0001F62D",
                                                   "\u263A",     "\U0001F609", "\U0001F61C",
                                                   "\U0001F602", "\U0001F606", "\U0001F633"};
    return emotions;
}

void EmotionBox::OnCreate() {
    BaseComponent::OnCreate();
    if (EmotionItem* base = _baseEmotionItem.Get()) {
        base->Object().SetActive(false);
    }
}

void EmotionBox::OnInit() {
    EmotionItem* base = _baseEmotionItem.Get();
    // Without a template the picker stays empty, but it can still be shown and closed.
    if (base == nullptr) {
        return;
    }
    for (const std::string& code : _emotions) {
        EmotionItem* item = EngineUtils::Clone(*base);
        // The number is the item count before the append, so the nine default emoticons get the
        // names EmotionItem_0 to EmotionItem_8.
        item->Object().SetName("EmotionItem_" + std::to_string(_items.size()));
        item->SetData(code);
        // The picker's handler is looked up at the press and not copied here, so the chat may set
        // or replace it after the items are built.
        item->SelectButtonHandler = [this](const std::string& chosen) {
            if (SelectEmotionHandler) {
                SelectEmotionHandler(chosen);
            }
        };
        _items.emplace_back(item);
    }
}

void EmotionBox::OnAddEvent() {
    if (engine::Button* close = _closeButton.Get()) {
        _subscriptions.Add(close->OnClick.Subscribe([this] { Hide(); }));
    }
}

void EmotionBox::Show() {
    Object().SetActive(true);
}

void EmotionBox::Hide() {
    Object().SetActive(false);
}

std::vector<EmotionItem*> EmotionBox::Items() const {
    std::vector<EmotionItem*> items;
    for (const auto& item : _items) {
        // Items destroyed in the meantime are left out, so the result can be shorter than the
        // emoticon list.
        if (EngineUtils::MonoAlive(item)) {
            items.push_back(item.Get());
        }
    }
    return items;
}

}  // namespace krvo
