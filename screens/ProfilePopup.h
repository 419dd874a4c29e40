// The full profile of a player: name, level, id, join date, games won and played with the win
// ratio, avatar, the gifts received at tables, balances and records, experience; the level
// button leads to the level screen and, on the player's own profile, the border button to the
// owned borders. The own profile follows the account's updates. Main thread only; the popup
// controller owns the open popup.
#pragma once

#include <optional>
#include <string_view>

#include "backend/Account.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/InfoPlayerBox.h"
#include "screens/IngameGiftBox.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/ExperienceBox.h"
#include "ui/boxes/IdBox.h"
#include "ui/boxes/LevelBox.h"
#include "ui/boxes/LevelContentBox.h"
#include "ui/boxes/RatioBox.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class ProfilePopup : public KRVO_BasePopup {
public:
    static constexpr std::string_view PROFILE_POPUP = "ProfilePopup";

    // Opens "Popups/ProfilePopup" with {"account"}; reports nothing to the caller.
    static void ShowPopup(const Account& account, float delay = 0.3f);

    // The account the popup shows; none before its show step ran.
    [[nodiscard]] const std::optional<Account>& ShownAccount() const { return _account; }
    [[nodiscard]] bool IsMyAccount() const { return _isMyAccount; }

    // What the template sets; any part may be missing.
    struct Parts {
        engine::Text* name = nullptr;
        LevelBox* level = nullptr;
        IdBox* id = nullptr;
        engine::Text* createDate = nullptr;
        engine::Text* gamesWon = nullptr;
        engine::Text* games = nullptr;
        RatioBox* ratio = nullptr;
        AvatarBox* avatar = nullptr;
        IngameGiftBox* gifts = nullptr;
        LevelContentBox* levelContent = nullptr;
        InfoPlayerBox* info = nullptr;
        engine::Button* border = nullptr;
        engine::Button* levelButton = nullptr;
        ExperienceBox* experience = nullptr;
    };
    void SetParts(const Parts& parts);

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;
    // Fills every part from _account.
    virtual void UpdateData();

    std::optional<Account> _account;
    bool _isMyAccount = false;

private:
    engine::Ref<engine::Text> _nameText;
    engine::Ref<LevelBox> _levelBox;
    engine::Ref<IdBox> _idBox;
    engine::Ref<engine::Text> _createDateText;
    engine::Ref<engine::Text> gamesWon;
    engine::Ref<engine::Text> games;
    engine::Ref<RatioBox> _ratioWon;
    engine::Ref<AvatarBox> _avatarBox;
    engine::Ref<IngameGiftBox> _ingameGiftBox;
    engine::Ref<LevelContentBox> _levelContentBox;
    engine::Ref<InfoPlayerBox> _infoPlayerBox;
    engine::Ref<engine::Button> _borderButton;
    engine::Ref<engine::Button> _levelButton;
    engine::Ref<ExperienceBox> _experienceBox;
};

}  // namespace krvo
