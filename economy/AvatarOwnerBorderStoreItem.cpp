/*
 * Shows one owned border and reports taps on it. A tap does not move the selected mark; the
 * receiver of SelectBorderHandler decides that through SelectBorder and UnSelectBorder. ColorIndex
 * turns a border type into a position in the colour array and also serves the store's item.
 */
#include "economy/AvatarOwnerBorderStoreItem.h"

namespace krvo {

size_t AvatarOwnerBorderStoreItem::ColorIndex(std::string_view borderType) {
    // The order here is the order of the colour arrays: RARE is at 1 and so takes colors[1]. A new
    // type needs an entry here and a colour in both item classes.
    constexpr std::array<std::string_view, 5> TYPES = {BorderService::NORMAL, BorderService::RARE,
                                                       BorderService::SUPER_RARE,
                                                       BorderService::VIP, BorderService::EVENT};
    for (size_t i = 0; i < TYPES.size(); ++i) {
        if (TYPES[i] == borderType) {
            return i;
        }
    }
    return 0;
}

void AvatarOwnerBorderStoreItem::SetData(const BorderService::OwnerBorder& ownerBorder) {
    _owneBorderData = ownerBorder;
    if (BorderBox* border = _avatarBorder.Get()) {
        border->UpdateData(ownerBorder.borderId);
    }
    if (engine::Image* background = _backgroundImage.Get()) {
        background->SetColor(colors[ColorIndex(ownerBorder.borderType)]);
    }
}

void AvatarOwnerBorderStoreItem::SelectBorder() {
    if (engine::SceneObject* selected = _selectedObject.Get()) {
        selected->SetActive(true);
    }
}

void AvatarOwnerBorderStoreItem::UnSelectBorder() {
    if (engine::SceneObject* selected = _selectedObject.Get()) {
        selected->SetActive(false);
    }
}

void AvatarOwnerBorderStoreItem::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* select = _selectButton.Get()) {
        _subscriptions.Add(select->OnClick.Subscribe([this] {
            // Calling an empty std::function throws, so a tap with no handler set is ignored.
            if (SelectBorderHandler) {
                SelectBorderHandler(*this);
            }
        }));
    }
}

}  // namespace krvo
