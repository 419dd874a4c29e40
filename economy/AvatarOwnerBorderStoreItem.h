// One owned border in the owned-borders list: the border over a background coloured by its
// type, a selected mark, and a tap that hands the item to SelectBorderHandler. Main thread
// only; the list's object owns it.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "economy/BorderService.h"
#include "foundation/BaseView.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/BorderBox.h"

namespace krvo {

class AvatarOwnerBorderStoreItem : public BaseView {
public:
    // By type: NORMAL, RARE, SUPER_RARE, VIP, EVENT; any other type takes the first.
    std::array<engine::Color, 5> colors{{{0.55f, 0.58f, 0.62f, 1},
                                         {0.20f, 0.45f, 0.85f, 1},
                                         {0.60f, 0.25f, 0.80f, 1},
                                         {0.90f, 0.70f, 0.15f, 1},
                                         {0.85f, 0.30f, 0.30f, 1}}};
    std::function<void(AvatarOwnerBorderStoreItem&)> SelectBorderHandler;

    void SetData(const BorderService::OwnerBorder& ownerBorder);
    void SelectBorder();
    void UnSelectBorder();
    [[nodiscard]] const BorderService::OwnerBorder& OwnerBorderData() const {
        return _owneBorderData;
    }
    [[nodiscard]] static size_t ColorIndex(std::string_view borderType);

    // What the template sets.
    void SetParts(engine::Image* background, BorderBox* border, engine::SceneObject* selected,
                  engine::Button* select) {
        _backgroundImage = background;
        _avatarBorder = border;
        _selectedObject = selected;
        _selectButton = select;
    }

protected:
    void OnAddEvent() override;

private:
    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<BorderBox> _avatarBorder;
    engine::Ref<engine::SceneObject> _selectedObject;
    engine::Ref<engine::Button> _selectButton;
    BorderService::OwnerBorder _owneBorderData;
};

}  // namespace krvo
