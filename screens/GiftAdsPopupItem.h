// One video of the rewarded-video popup: its title with the video's ordinal, its rewards and
// the mark of a reward already taken in the cycle. Main thread only; the popup's object owns it.
#pragma once

#include <optional>

#include "backend/ConfigRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/ListPackageBox.h"

namespace krvo {

class GiftAdsPopupItem : public engine::Component {
public:
    void SetData(const CommonBonusConfig::Ads& ads);
    // Flies the item's rewards from its own place to the header.
    void Claim();

    [[nodiscard]] const std::optional<CommonBonusConfig::Ads>& AdsData() const { return _adsData; }
    [[nodiscard]] bool Received() const { return _receiveObject && _receiveObject->ActiveSelf(); }

    void SetParts(engine::Text* title, ListPackageBox* packages, engine::SceneObject* received) {
        _titleText = title;
        _listPackageBox = packages;
        _receiveObject = received;
    }

private:
    engine::Ref<engine::Text> _titleText;
    engine::Ref<ListPackageBox> _listPackageBox;
    engine::Ref<engine::SceneObject> _receiveObject;
    std::optional<CommonBonusConfig::Ads> _adsData;
};

}  // namespace krvo
