// One row of the gift shop: the gift's picture, its price in chips or gems, the VIP mark and
// the chosen mark; its buy button asks to become the choice after the VIP, chip and gem
// checks. The box owns its rows. Main thread only.
#pragma once

#include "backend/GiftManager.h"
#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class ChipBox;
class GemBox;

class GiftItem : public BaseView {
public:
    engine::Event<GiftItem&> SelectHandler;

    // What the template sets.
    struct Parts {
        engine::Button* buyButton = nullptr;
        engine::Image* giftImage = nullptr;
        ChipBox* chipBox = nullptr;
        GemBox* gemBox = nullptr;
        engine::SceneObject* vipObject = nullptr;
        engine::SceneObject* selectObject = nullptr;
    };
    void SetParts(const Parts& parts);

    void UpdateData(const Gift& gift);
    [[nodiscard]] const Gift& GetGift() const { return _gift; }
    void Select();
    void Unselect();
    [[nodiscard]] bool IsSelected() const;
    // The buy button: the checks, then SelectHandler. False when a check refused.
    bool Buy();
    [[nodiscard]] engine::Button* BuyButton() const { return _buyButton.Get(); }

protected:
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::Image> _giftImage;
    engine::Ref<ChipBox> _chipBox;
    engine::Ref<GemBox> _gemBox;
    engine::Ref<engine::SceneObject> _vipObject;
    engine::Ref<engine::SceneObject> _selectOBject;
    Gift _gift;
};

}  // namespace krvo
