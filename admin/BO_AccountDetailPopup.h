// The console's account detail: the account's figures, its ban badges with the time left, and
// the buttons that open every account action. Main thread only; the popup controller owns it.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "backend/Account.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/GemBox.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

// The parts are wired by SetParts, OnAddEvent subscribes to the buttons, and each OnShow brings in
// an account. SetParts has to come before OnAddEvent, since a button that is not set yet gets no
// subscription.
class BO_AccountDetailPopup : public BasePopup {
public:
    // Show and Hide both address the popup by this name, so its template has to be registered
    // under the same one.
    static constexpr std::string_view NAME_POPUP = "BO_AccountDetailPopup";
    using RefreshHandler = std::function<void(const Account&)>;

    // The handler may be empty. It runs with the newly loaded account after each successful
    // refresh, but not after a reload of the ban badges.
    static BO_AccountDetailPopup* ShowPopup(const Account& account, RefreshHandler refreshHandler);
    static void HidePopup();

    // Replaces the stored account and rewrites the labels but leaves the ban badges as they are,
    // so a caller that switches accounts needs ReloadBanstatus as well.
    void SetData(const Account& account);
    // One request covers both the account ban and the chat ban. The badges change when the reply
    // arrives, not when this returns.
    void ReloadBanstatus();
    // Milliseconds left as the badge shows them: whole days, a half to the even neighbour.
    [[nodiscard]] static std::string DaysText(int64_t remainMs);

    // Any pointer may stay null, and the feature behind it is then skipped. The popup does not own
    // these objects; it keeps them as Refs.
    struct Parts {
        engine::Text* id = nullptr;
        AvatarBox* avatar = nullptr;
        engine::Text* name = nullptr;
        engine::Text* level = nullptr;
        ChipBox* chip = nullptr;
        GemBox* gem = nullptr;
        engine::Text* joinDate = nullptr;
        engine::Text* more = nullptr;
        engine::SceneObject* loading = nullptr;
        // This is the badge shown while the account is banned; banButton below is the control that
        // opens the ban popup. The chat pair is split the same way.
        engine::SceneObject* ban = nullptr;
        engine::Text* banRemain = nullptr;
        engine::SceneObject* banChat = nullptr;
        engine::Text* banChatRemain = nullptr;
        engine::Button* copy = nullptr;
        engine::Button* refresh = nullptr;
        engine::Button* addChip = nullptr;
        engine::Button* addGem = nullptr;
        engine::Button* sendMessage = nullptr;
        engine::Button* banChatButton = nullptr;
        engine::Button* banButton = nullptr;
        engine::Button* removeLeaderboard = nullptr;
        engine::Button* playerData = nullptr;
        engine::Button* changeName = nullptr;
        engine::Button* transaction = nullptr;
    };
    // What the template sets.
    void SetParts(const Parts& parts);

protected:
    void OnShow(const PopupData& data) override;
    void OnHide() override;
    void OnAddEvent() override;

private:
    void Refresh();
    void SetLoading(bool on);
    // Returns a copy, so an id passed on to another popup does not depend on the stored account
    // staying unchanged.
    [[nodiscard]] std::string AccountId() const { return _accountData ? _accountData->Id() : ""; }

    engine::Ref<engine::Text> _idText;
    engine::Ref<AvatarBox> _avatarBox;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<ChipBox> _chipBox;
    engine::Ref<GemBox> _gemBox;
    engine::Ref<engine::Text> _joinDate;
    engine::Ref<engine::Text> _moreText;
    engine::Ref<engine::SceneObject> _loadingObject;
    engine::Ref<engine::SceneObject> _banObject;
    engine::Ref<engine::Text> _banRemainTimeText;
    engine::Ref<engine::SceneObject> _banChatObject;
    engine::Ref<engine::Text> _banChatRemainTimeText;
    engine::Ref<engine::Button> _copyButton;
    engine::Ref<engine::Button> _refreshButton;
    engine::Ref<engine::Button> _addChipButton;
    engine::Ref<engine::Button> _addGemButton;
    engine::Ref<engine::Button> _sendMessageButton;
    engine::Ref<engine::Button> _banChatButton;
    engine::Ref<engine::Button> _banButton;
    engine::Ref<engine::Button> _removeLeaderboardButton;
    engine::Ref<engine::Button> _playerDataButton;
    engine::Ref<engine::Button> _changeNameButton;
    engine::Ref<engine::Button> _transactionButton;
    // The account the buttons act on. It is empty until the first SetData, and again after the
    // popup is shown with arguments that hold no account.
    std::optional<Account> _accountData;
    RefreshHandler _refreshHandler;
};

}  // namespace krvo
