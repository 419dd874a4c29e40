// The home carousel: it follows the centred entry, keeps the variant of the last centred table
// entry for home's create and lobby buttons, and swaps the background between the normal and
// the VIP look (variants 4 and 5). Coming back from a lobby it centres on that variant.
// Main thread only; the scene owns it and the background copies it makes.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "screens/GameMenuBackground.h"
#include "screens/GameMenuItem.h"
#include "ui/scroll/ScrollRectSnap.h"

namespace krvo {

class GameMenu : public BaseView {
public:
    static constexpr double OLD_BACKGROUND_SECONDS = 0.5;

    // The last menu woken; null once it is gone.
    [[nodiscard]] static GameMenu* Instance() { return _instance.Get(); }

    int32_t VariantIdSelected = 0;

    [[nodiscard]] IScrollRectSnapItem* CenterItem() const;
    [[nodiscard]] int32_t VipType() const { return _vipType; }
    [[nodiscard]] GameMenuBackground* CurrentBackground() const { return _currentBackground.Get(); }
    // The variant of the table entry at a carousel index; 0 when there is none.
    [[nodiscard]] int32_t GetVariantId(int32_t index) const;

    // What the scene sets: the table entries in carousel order and the two background
    // templates (copies of registered templates, switched off when the menu wakes).
    void SetParts(ScrollRectSnap* scrollRectSnap, std::vector<GameMenuItem*> gameMenus,
                  GameMenuBackground* baseBackground, GameMenuBackground* baseBackgroundVip);

protected:
    void OnCreate() override;
    void OnInit() override;
    void OnAddEvent() override;

private:
    void OnCenterItem(IScrollRectSnapItem* item);
    void UpdateSelection();
    void SetBackground(int32_t variantId);
    [[nodiscard]] int32_t CarouselIndexOf(const GameMenuItem& item) const;

    static inline engine::Ref<GameMenu> _instance;

    engine::Ref<ScrollRectSnap> _scrollRectSnap;
    std::vector<engine::Ref<GameMenuItem>> _gameMenus;
    engine::Ref<GameMenuBackground> _baseBackground;
    engine::Ref<GameMenuBackground> _baseBackgroundVip;
    engine::Ref<engine::Component> _centerItem;
    engine::Ref<GameMenuBackground> _currentBackground;
    int32_t _vipType = -1;
};

}  // namespace krvo
