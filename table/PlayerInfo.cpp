/*
 * Applies changes to one seat's record and tells its listeners. Full updates raise the info event
 * even when nothing differs, while the chip, watching and result setters raise theirs only on a
 * real change. Values are stored before the event, so a listener reading the record sees the new
 * state.
 */
#include "table/PlayerInfo.h"

#include <cmath>

#include "backend/ConfigManager.h"
#include "foundation/DateTime.h"
#include "foundation/DateTimeHelper.h"
#include "platform/engine/Random.h"

namespace krvo {

namespace {

// Both ends included.
int32_t Between(int32_t low, int32_t high) {
    // Range leaves out its upper integer bound, hence the added one: Between(1, 9) can return 9.
    return engine::Random::Range(low, high + 1);
}

}  // namespace

// Raises no event. Clearing the result lets the same result count as a change next time.
void PlayerInfo::ResetData() {
    Chip = 0;
    FakeAccount.reset();
    HasData = false;
    IsWatching = false;
    resultType = ResultType::None;
    Name.clear();
}

void PlayerInfo::UpdateData(const std::string& name, int64_t chip) {
    Name = name;
    Chip = chip;
    HasData = true;
    OnUpdateInfo();
}

void PlayerInfo::UpdateData(const PlayerJoinMessage& record) {
    Name = record.Name;
    Chip = record.Chip;
    IsNPC = record.IsNPC;
    Myself = record.Myself;
    AccountId = record.AccountId;
    IsWatching = record.Watching;
    SkinBorderId = record.SkinBorderId;
    HasData = true;
    if (IsNPC) {
        // Made after the fields above are set, since the profile copies the name, chips and
        // border.
        FakeAccount = MakeFakeAccount();
    } else {
        FakeAccount.reset();
    }
    OnUpdateInfo();
}

void PlayerInfo::UpdateChip(int64_t newChip) {
    if (newChip == Chip) {
        return;
    }
    const int64_t old = Chip;
    Chip = newChip;
    // Going from 500 to 350 chips raises 350 and -150.
    OnUpdateChip(newChip, newChip - old);
}

void PlayerInfo::UpdateWatching(bool watching) {
    if (watching == IsWatching) {
        return;
    }
    IsWatching = watching;
    OnChangeWatching(watching);
}

void PlayerInfo::SetResult(ResultType result) {
    if (result == resultType) {
        return;
    }
    resultType = result;
    OnChangeResult(result);
}

Account PlayerInfo::MakeFakeAccount() const {
    Account account;
    account.id = FAKE_ID;
    account.name = Name;
    const DateTime now = DateTime::Now();
    account.createDate = DateTimeHelper::FromDateTime(
        DateTime::FromFields(DateTimeKind::Local, now.Year(), now.Month(), now.Day()));
    // Wins come to between a half and a fifth of the games: 150 games divided by 4.0 give 37.5,
    // rounded to 38.
    account.statistics.games = Between(100, 199);
    // Rounded half to even, as the platform's rounding does.
    account.statistics.gamesWon = static_cast<int32_t>(std::nearbyint(
        static_cast<double>(account.statistics.games) / engine::Random::Range(2.0F, 5.0F)));
    account.experience.level = Between(10, 19);
    if (const auto& gifts = ConfigManager::Instance().InGameGiftConfig()) {
        // At most two kinds of gift are taken. Three of score 10 and two of score 5 make 40
        // points.
        int32_t point = 0;
        for (const auto& [id, gift] : gifts->gifts.entries) {
            if (account.ingameGift.gifts.size() >= 2) {
                break;
            }
            const int32_t count = Between(1, 9);
            account.ingameGift.gifts.push_back({id, count});
            point += count * gift.score;
        }
        account.ingameGift.point = point;
    }
    account.borderId = SkinBorderId.value_or(std::string());
    account.chip = Chip;
    account.gem = Between(1, 99);
    account.statistics.chopPig = Between(1, 49);
    account.statistics.combStraight = Between(1, 49);
    account.statistics.fourOfKind = Between(1, 49);
    account.statistics.keepPig = Between(1, 49);
    account.statistics.whiteWin = Between(1, 49);
    return account;
}

}  // namespace krvo
