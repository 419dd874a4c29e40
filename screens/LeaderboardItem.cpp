/*
 * Fills one ranking row in two steps. UpdateData stores the entry and sets at once what it already
 * holds: the place, the value and the own-row background. The name stays at LOADING_NAME until
 * AccountBulkJob delivers the account, which ShowAccount then spreads over avatar, name and level.
 * The stored entry ties the steps together: the late answer is checked against it, and a tap on
 * the profile button reads it.
 */
#include "screens/LeaderboardItem.h"

#include "backend/AccountBulkJob.h"
#include "backend/AccountManager.h"
#include "foundation/ChipHelper.h"
#include "foundation/NumberFormat.h"
#include "ui/state/ProfileHelper.h"

namespace krvo {

void LeaderboardItem::SetParts(const Parts& parts) {
    _rankSprites = parts.rankSprites;
    _rankIcon = parts.rankIcon;
    _positionText = parts.positionText;
    _positionBox = parts.positionBox;
    _chipText = parts.chipText;
    _valueText = parts.valueText;
    _giftPointText = parts.giftPointText;
    _avatar = parts.avatar;
    _nameText = parts.nameText;
    _levelBox = parts.levelBox;
    _viewProfileButton = parts.viewProfileButton;
    _myRankBackground = parts.myRankBackground;
}

// HIDDEN_RANK is the first place without a number: 9999 gives "#9999", 10000 gives "#---".
std::string LeaderboardItem::PositionText(int32_t rank) {
    return rank < HIDDEN_RANK ? "#" + std::to_string(rank) : "#---";
}

// Chips go through ChipHelper and Elo adds its unit; gifts and gems leave the switch and share the
// plain N0 number below it.
std::string LeaderboardItem::ValueText(int64_t value, LeaderboardType type) {
    switch (type) {
        case LeaderboardType::Chip:
            return ChipHelper::FormatChip(value);
        case LeaderboardType::Elo:
            return NumberFormat::N0(value) + " Elo";
        case LeaderboardType::Gift:
        case LeaderboardType::Gem:
            break;
    }
    return NumberFormat::N0(value);
}

void LeaderboardItem::UpdateData(const Leaderboard& leaderboard, LeaderboardType type) {
    _leaderboard = leaderboard;
    _leaderboardType = type;
    const int32_t rank = leaderboard.rank;
    // Places 1 to 3 show a picture and its box instead of the text. The range also keeps rank - 1
    // within the three sprites: rank 3 reads index 2.
    const bool podium = rank >= 1 && rank <= 3;
    if (engine::Text* position = _positionText.Get()) {
        position->SetText(PositionText(rank));
        position->Object().SetActive(!podium);
    }
    if (engine::Image* icon = _rankIcon.Get()) {
        if (podium) {
            icon->SetSprite(_rankSprites[static_cast<size_t>(rank - 1)]);
        }
        icon->Object().SetActive(podium);
    }
    if (engine::SceneObject* box = _positionBox.Get()) {
        box->SetActive(podium);
    }
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(LOADING_NAME);
    }
    engine::Ref<engine::Text> target;
    switch (type) {
        case LeaderboardType::Chip:
            target = _chipText;
            break;
        case LeaderboardType::Gift:
            target = _giftPointText;
            break;
        case LeaderboardType::Elo:
        case LeaderboardType::Gem:
            target = _valueText;
            break;
    }
    if (engine::Text* value = target.Get()) {
        value->SetText(ValueText(leaderboard.value, type));
    }
    if (engine::SceneObject* mine = _myRankBackground.Get()) {
        // The id is optional: while it is unset, no row is marked as the player's own.
        const auto& myId = AccountManager::Instance().MyAccount.id;
        mine->SetActive(myId && *myId == leaderboard.userId);
    }
    // The answer may come after this row is gone or refilled, so the callback holds a Ref and the
    // user id it asked for.
    engine::Ref<LeaderboardItem> self(this);
    const std::string userId = leaderboard.userId;
    if (AccountBulkJob* job = AccountBulkJob::Instance()) {
        job->GetAccount(
            userId,
            [self, userId](const Account& account) {
                // A row filled again for another player meanwhile keeps its new player.
                if (self && self->_leaderboard && self->_leaderboard->userId == userId) {
                    self->ShowAccount(account);
                }
            },
            {});
    }
}

void LeaderboardItem::ShowAccount(const Account& account) {
    if (AvatarBox* avatar = _avatar.Get()) {
        avatar->UpdateData(account);
    }
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(account.name);
    }
    if (LevelBox* level = _levelBox.Get()) {
        level->UpdateData(account.experience.level);
    }
}

void LeaderboardItem::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _viewProfileButton.Get()) {
        // The entry is read at the tap, so a refilled row opens its present player and a row not
        // yet filled does nothing.
        _subscriptions.Add(button->OnClick.Subscribe([this] {
            if (_leaderboard) {
                ProfileHelper::ViewProfile(_leaderboard->userId, false, false);
            }
        }));
    }
}

}  // namespace krvo
