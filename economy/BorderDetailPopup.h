// One border of the store, bought or worn: the border, its type's title and gem price, and
// the buy button (not owned), the use button (owned, not worn) or the using mark (worn). A
// buy asks first, checks the gems the client holds, then buys, wears the border at once and
// hands the owned record to the handler. Main thread only; the popup controller owns it.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "economy/BorderService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/BorderBox.h"
#include "ui/boxes/GemBox.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class BorderDetailPopup : public BasePopup {
public:
    static constexpr std::string_view BORDER_DETAIL_POPUP = "BorderDetailPopup";
    static constexpr const char* DATA_KEY = "borderShopData";
    static constexpr const char* HANDLER_KEY = "handler";
    using Handler = std::function<void(const BorderService::ShopBorder&)>;

    // Opens with {"borderShopData", "handler"} after the usual delay; null without a popup
    // controller.
    static BorderDetailPopup* ShowPopup(const BorderService::ShopBorder& borderShopData,
                                        Handler handler);
    // The language key of a type's title; empty for a type without one.
    [[nodiscard]] static std::string_view TypeTitleKey(std::string_view borderType);

    void UpdateInfo(const BorderService::ShopBorder& border);
    void UpdateButtons();
    // Null before the popup is shown with data.
    [[nodiscard]] const BorderService::ShopBorder* BorderShopData() const {
        return _borderShopData.get();
    }

    // What the template sets.
    struct Parts {
        engine::Button* buy = nullptr;
        engine::Button* use = nullptr;
        BorderBox* border = nullptr;
        GemBox* gem = nullptr;
        engine::Text* type = nullptr;
        engine::SceneObject* chipObject = nullptr;
        engine::SceneObject* gemObject = nullptr;
        engine::SceneObject* using_ = nullptr;
    };
    void SetParts(const Parts& parts);

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void OnClickBuy();
    void Buy();
    void OnClickUse();

    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::Button> _useButton;
    engine::Ref<BorderBox> _borderBox;
    engine::Ref<GemBox> _gemBox;
    engine::Ref<engine::Text> _typeText;
    engine::Ref<engine::SceneObject> _chipObject;
    engine::Ref<engine::SceneObject> _gemObject;
    engine::Ref<engine::SceneObject> _usingObject;
    // Shared with the buy under way, which marks it owned and clears the mark when refused.
    std::shared_ptr<BorderService::ShopBorder> _borderShopData;
    Handler handler;
};

}  // namespace krvo
