// Picks the card face style: the items show the stored style selected; update stores the one
// picked (at a table with the notice that it applies from the next game), runs the opener's
// callback and closes. Main thread only; the popup controller owns it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/CardStyleItem.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class CardStylePopup : public BasePopup {
public:
    static constexpr std::string_view NAME = "CardStylePopup";

    // The callback itself is the popup's data; none may be given.
    static BasePopup* ShowPopup(std::function<void()> callback = {});
    static void HidePopup();

    [[nodiscard]] int32_t SelectedIndex() const { return _selectedIndex; }

    // What the template sets.
    void SetUpdateButton(engine::Button* button) { _updateButton = button; }
    void AddItem(CardStyleItem& item) { _items.emplace_back(&item); }

protected:
    void OnInit() override;
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void Redraw();
    void OnClickUpdateButtonHandler();

    engine::Ref<engine::Button> _updateButton;
    std::vector<engine::Ref<CardStyleItem>> _items;
    int32_t _selectedIndex = 0;
    std::function<void()> _callback;
    engine::Subscriptions _itemSubscriptions;
};

}  // namespace krvo
