// The language chooser: highlights the language in use, lets the player pick another item and
// hands the pick to the caller's callback, or else switches the app's language when it
// differs. Opened with "require" it has no close button (the first start must answer it).
// Main thread only; the popup controller owns it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/LanguagePopupItem.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class LanguagePopup : public BasePopup {
public:
    static constexpr std::string_view LANGUAGE_POPUP = "LanguagePopup";
    using Callback = std::function<void(int32_t)>;

    // Opens "Popups/LanguagePopup" with {"require", "callback"}; callback may be empty.
    static void ShowPopup(Callback callback, bool require);

    [[nodiscard]] int32_t Current() const { return _current; }

    // What the template sets.
    void SetSelectButton(engine::Button* select) { _selectButton = select; }
    void SetCloseButtonOf(engine::Button* close) {
        _closeButton = close;
        SetCloseButton(close);
    }
    void AddItem(LanguagePopupItem& item) { _items.emplace_back(&item); }

protected:
    void OnInit() override;
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void Select(const LanguagePopupItem& item);
    void Redraw();
    void OnClickSelectButtonHandler();

    engine::Ref<engine::Button> _selectButton;
    engine::Ref<engine::Button> _closeButton;
    std::vector<engine::Ref<LanguagePopupItem>> _items;
    int32_t _current = 0;
    Callback _selectionHandler;
    bool _answered = false;
};

}  // namespace krvo
