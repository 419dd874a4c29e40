// The card-style step of the new-player set-up: highlights the stored card face style, lets
// the player pick another, stores the pick (with a notice when at a table) and hides. Main
// thread only; the set-up view's tree owns it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/BaseSetupView.h"
#include "screens/CardStyleItem.h"

namespace krvo {

class CardStyleView : public BaseSetupView {
public:
    static constexpr std::string_view CARD_STYLE_VIEW = "CardStyleView";

    [[nodiscard]] int32_t SelectedIndex() const { return _selectedIndex; }

    // What the template sets.
    void SetUpdateButton(engine::Button* update) { _updateButton = update; }
    void AddItem(CardStyleItem& item) { _items.emplace_back(&item); }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnShow(const std::any& data) override;

private:
    void Redraw();
    void OnClickUpdateButtonHandler();

    engine::Ref<engine::Button> _updateButton;
    std::vector<engine::Ref<CardStyleItem>> _items;
    int32_t _selectedIndex = 0;
};

}  // namespace krvo
