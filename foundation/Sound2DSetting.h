// The sound list asset, registered as the template "Sound/Sound2DSetting": its root carries
// this component with the clips the player registers at start. Main thread only.
#pragma once
#include <string>
#include <vector>

#include "foundation/Sound2D.h"
#include "platform/engine/Component.h"

namespace krvo {

struct SoundData {
    std::string id;
    Sound2D::AudioType audioType = Sound2D::AudioType::SFX;
    platform::AudioClipPtr audioClip;
};

class Sound2DSetting : public engine::Component {
public:
    std::vector<SoundData> sounds;
};

}  // namespace krvo
