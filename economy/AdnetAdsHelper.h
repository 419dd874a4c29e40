// The ads bootstrap: initialises the network once and makes the rewarded-video helper from its
// template as a child, again after every return from the background (the old copy goes). The
// first copy wins and is kept across scenes; a later one destroys itself. Main thread only; the
// video helper belongs to this object.
#pragma once

#include <string>

#include "economy/AdnetVideoHelper.h"
#include "foundation/SingletonTemplate.h"
#include "platform/engine/Ref.h"

namespace krvo {

class AdnetAdsHelper : public SingletonTemplate<AdnetAdsHelper> {
public:
    static constexpr const char* VIDEO_HELPER_TEMPLATE = "Ads/AdnetVideoHelper";

    // The template of the rewarded-video helper, by resource path.
    std::string baseAdnetVideoHelper = VIDEO_HELPER_TEMPLATE;
    // The live copy.
    engine::Ref<AdnetVideoHelper> adnetVideoHelper;
    // Engine time of the last copy.
    float time = 0;

protected:
    void OnAwake() override;
    void OnApplicationPause(bool paused) override;

private:
    void MakeVideoHelper();
};

}  // namespace krvo
