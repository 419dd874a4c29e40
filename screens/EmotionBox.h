// The chat's emoticon picker: one item per emoticon, a press hands the emoticon to the chat's
// handler; the close button hides the picker. Main thread only; the chat view owns it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/EmotionItem.h"

namespace krvo {

class EmotionBox : public BaseComponent {
public:
    // U+1F600, U+1F603, U+1F62D, U+263A, U+1F609, U+1F61C, U+1F602, U+1F606, U+1F633.
    static const std::vector<std::string>& DefaultEmotions();

    std::function<void(const std::string&)> SelectEmotionHandler;
    std::vector<std::string> _emotions = DefaultEmotions();

    void Show();
    void Hide();
    [[nodiscard]] std::vector<EmotionItem*> Items() const;

    // What the template sets: the inactive item template among the picker's children.
    void SetParts(engine::Button* close, EmotionItem* baseItem) {
        _closeButton = close;
        _baseEmotionItem = baseItem;
    }

protected:
    void OnCreate() override;
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<EmotionItem> _baseEmotionItem;
    std::vector<engine::Ref<EmotionItem>> _items;
};

}  // namespace krvo
