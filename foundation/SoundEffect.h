// Plays one clip as an effect each time its object is shown. Main thread only; the clip is
// shared.
#pragma once
#include <utility>

#include "platform/engine/Component.h"
#include "platform/services/Audio.h"

namespace krvo {

class SoundEffect : public engine::Component {
public:
    void SetSound(platform::AudioClipPtr sound) { _sound = std::move(sound); }

protected:
    void OnEnable() override;

private:
    platform::AudioClipPtr _sound;
};

}  // namespace krvo
