// The view of the scene "Home": the game-menu carousel and the home buttons (rating, support,
// lobby and create of the centred variant, store, check-in, gift code). The account and the
// configuration are read once, when home opens. Main thread only; the scene owns it.
#pragma once

#include "foundation/BaseSceneView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/GameMenu.h"

namespace krvo {

class Home : public BaseSceneView {
public:
    struct Buttons {
        engine::Button* rating = nullptr;
        engine::Button* support = nullptr;
        engine::Button* lobby = nullptr;
        engine::Button* create = nullptr;
        engine::Button* store = nullptr;
        engine::Button* checkin = nullptr;
        engine::Button* gift = nullptr;
    };

    // What the scene sets.
    void SetGameMenu(GameMenu* gameMenu) { _gameMenu = gameMenu; }
    void SetButtons(const Buttons& buttons);

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    [[nodiscard]] int32_t VariantIdSelected() const;

    engine::Ref<GameMenu> _gameMenu;
    engine::Ref<engine::Button> _ratingButton;
    engine::Ref<engine::Button> _suportButton;
    engine::Ref<engine::Button> _lobbyButton;
    engine::Ref<engine::Button> _createButton;
    engine::Ref<engine::Button> _storeButton;
    engine::Ref<engine::Button> _checkinButton;
    engine::Ref<engine::Button> _giftButton;
};

}  // namespace krvo
