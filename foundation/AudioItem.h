// One playing sound of the sound player: its own audio source on its own object under the
// player, faded in (music) and out over TIME_EFFECT. Made and owned by Sound2D; main thread only.
#pragma once
#include <memory>
#include <string>

#include "foundation/Sound2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/services/Audio.h"

namespace krvo {

class AudioItem : public engine::Component {
public:
    static constexpr float TIME_EFFECT = 0.5f;

    void Init(const std::string& id, platform::AudioClipPtr clip, Sound2D::AudioType type,
              float delay, bool loop);
    // Fades out, then stops the source and destroys the item's object.
    void Dispose();
    // Fades the volume to the target over TIME_EFFECT; nothing once the item is stopping.
    void FadeTo(float volume);

    [[nodiscard]] bool IsPlaying() const;
    // The sound id (the registry key); Id() is the engine handle of the component.
    [[nodiscard]] const std::string& SoundId() const { return _id; }
    [[nodiscard]] Sound2D::AudioType Type() const { return _type; }
    [[nodiscard]] bool IsDestroy() const { return _isDestroy; }
    // The item's source, or null before Init.
    [[nodiscard]] const platform::IAudioSource* AudioData() const { return _audioData.get(); }

private:
    void StartFade(float volume, float seconds);
    engine::Routine DelayedFadeIn(float delay);

    std::string _id;
    std::unique_ptr<platform::IAudioSource> _audioData;
    Sound2D::AudioType _type = Sound2D::AudioType::SFX;
    bool _isDestroy = false;
    float _delay = 0;
    engine::TweenHandle _fade;
};

}  // namespace krvo
