// One border of the border store: the border over a background coloured by its type, its gem
// price, the owned, new and VIP marks, and a buy button that opens the detail popup, whose
// answer fills the item again. Main thread only; the store box's list object owns it.
#pragma once

#include <array>

#include "economy/BorderService.h"
#include "foundation/BaseView.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/BorderBox.h"
#include "ui/boxes/GemBox.h"

namespace krvo {

class AvatarBorderStoreItem : public BaseView {
public:
    // By type: NORMAL, RARE, SUPER_RARE, VIP, EVENT; any other type takes the first.
    std::array<engine::Color, 5> colors{{{0.55f, 0.58f, 0.62f, 1},
                                         {0.20f, 0.45f, 0.85f, 1},
                                         {0.60f, 0.25f, 0.80f, 1},
                                         {0.90f, 0.70f, 0.15f, 1},
                                         {0.85f, 0.30f, 0.30f, 1}}};

    void SetData(const BorderService::ShopBorder& borderShopData);
    [[nodiscard]] const BorderService::ShopBorder& BorderShopData() const {
        return _borderShopData;
    }

    // What the template sets.
    struct Parts {
        engine::Image* background = nullptr;
        BorderBox* border = nullptr;
        GemBox* gem = nullptr;
        engine::SceneObject* owner = nullptr;
        engine::SceneObject* isNew = nullptr;
        engine::SceneObject* vip = nullptr;
        engine::Button* buy = nullptr;
    };
    void SetParts(const Parts& parts);

protected:
    void OnAddEvent() override;

private:
    void OnClickBuy();

    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<BorderBox> _avatarBorder;
    engine::Ref<GemBox> _gemBox;
    engine::Ref<engine::SceneObject> _ownerObject;
    engine::Ref<engine::SceneObject> _newObject;
    engine::Ref<engine::SceneObject> _vipObject;
    engine::Ref<engine::Button> _buyButton;
    BorderService::ShopBorder _borderShopData;
};

}  // namespace krvo
