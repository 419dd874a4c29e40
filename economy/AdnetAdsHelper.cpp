/*
 * Starts the ad network on waking and instantiates the rewarded-video helper from its resource
 * template, then replaces that copy whenever the application resumes.
 */
#include "economy/AdnetAdsHelper.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"

namespace krvo {

void AdnetAdsHelper::OnAwake() {
    time = 0;
    platform::Services::Ads().Initialize();
    MakeVideoHelper();
}

void AdnetAdsHelper::OnApplicationPause(bool paused) {
    if (!paused) {
        MakeVideoHelper();
    }
}

void AdnetAdsHelper::MakeVideoHelper() {
    // The old copy goes before the template is looked up, so when the template is missing nothing
    // replaces it until a later resume finds one.
    if (AdnetVideoHelper* current = adnetVideoHelper.Get()) {
        engine::Destroy(current->Object());
    }
    const auto source = engine::Resources::Load(baseAdnetVideoHelper);
    if (!source) {
        engine::Log::Error("[Ads] no rewarded-video helper template at " + baseAdnetVideoHelper);
        return;
    }
    engine::SceneObject& copy = engine::Instantiate(*source, &Object());
    adnetVideoHelper = copy.GetComponent<AdnetVideoHelper>();
    time = static_cast<float>(engine::Time::GameTime());
}

}  // namespace krvo
