/*
 * SetData shows one configured video and keeps a copy of it for Claim, which flies those packages
 * later. Claim before the first SetData does nothing.
 */
#include "screens/GiftAdsPopupItem.h"

#include <string>

#include "backend/RewardManager.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Vector2.h"
#include "ui/effects/GameEffect.h"

namespace krvo {

void GiftAdsPopupItem::SetData(const CommonBonusConfig::Ads& ads) {
    _adsData = ads;
    if (engine::Text* title = _titleText.Get()) {
        std::string text = LanguageManager::Get("gift_ads_title");
        const std::string mark = "[TIMES]";
        // Only the first mark is replaced: "Video [TIMES]" with times 3 becomes "Video 3". A
        // translation without the mark is shown unchanged.
        if (auto at = text.find(mark); at != std::string::npos) {
            text.replace(at, mark.size(), std::to_string(ads.times));
        }
        title->SetText(text);
    }
    if (ListPackageBox* packages = _listPackageBox.Get()) {
        packages->SetData(ads.packages);
    }
    if (engine::SceneObject* received = _receiveObject.Get()) {
        const RewardManager* rewards = RewardManager::Instance();
        // Without a reward manager the video is shown as not taken.
        received->SetActive(rewards != nullptr && rewards->IsClaimed(ads.times));
    }
}

void GiftAdsPopupItem::Claim() {
    if (_adsData) {
        GameEffect::AddPackage(_adsData->packages,
                               engine::Vector2::From(Object().GetTransform().Position()), 0);
    }
}

}  // namespace krvo
