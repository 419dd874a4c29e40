// The templates and scenes of the daily wheel, the reward and referral boxes and the
// leaderboard, laid out for the 1280x720 canvas with every widget named: the boxes
// "Boxes/RewardBox", "Boxes/RewardAdsBox", "Boxes/HelperBox", "Boxes/ShareBox",
// "Boxes/ReferralShopBox", "Boxes/ReferralsControl" (the invite-code box and the redeem box on
// two tabs), the row "Templates/LeaderboardItem", the popups GiftAdsPopup, DailyWheelPopup,
// ReferralsPopup, BonusFacebookLoginPopup and NoMoneyPopup, the set-up step
// "SetupViews/ReferralSetupView", and the builders of the scenes "DailyWheel" and
// "Leaderboard". Main thread only; register once per engine run.
#pragma once

#include "platform/engine/SceneObject.h"

namespace krvo {

class RewardTemplates {
public:
    static constexpr const char* REFERRALS_CONTROL = "Boxes/ReferralsControl";
    static constexpr const char* LEADERBOARD_ITEM = "Templates/LeaderboardItem";
    // The pictures of places 1 to 3.
    static constexpr const char* RANK_SPRITES[3] = {"Leaderboard/Rank1", "Leaderboard/Rank2",
                                                    "Leaderboard/Rank3"};
    // The wheel's clip: "Rotate" a little after the start, "End" when it stops.
    static constexpr float SPIN_SECONDS = 3.0f;
    static constexpr float ROTATE_AT = 0.5f;
    static constexpr float END_AT = 2.9f;

    static void Register();
    static void BuildDailyWheelScene(engine::SceneObject& root);
    static void BuildLeaderboardScene(engine::SceneObject& root);
};

}  // namespace krvo
