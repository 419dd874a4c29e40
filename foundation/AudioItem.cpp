/*
 * Plays one clip on an audio source it owns and moves the volume with one tween at a time. Init
 * sets up and starts the source, FadeTo changes the level, and Dispose sets _isDestroy, after
 * which further fades are refused while the last one runs out.
 */
#include "foundation/AudioItem.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/services/Services.h"

namespace krvo {

void AudioItem::Init(const std::string& id, platform::AudioClipPtr clip, Sound2D::AudioType type,
                     float delay, bool loop) {
    _id = id;
    _type = type;
    _delay = delay;
    // A second Init keeps the existing source and only gives it a new clip and settings.
    if (!_audioData) {
        _audioData = platform::Services::Audio().CreateSource();
    }
    Object().SetName(id);
    _audioData->SetClip(std::move(clip));
    _audioData->SetLoop(loop);
    if (type == Sound2D::AudioType::Music) {
        _audioData->SetVolume(0);
        if (delay != 0) {
            // The fade aims at the music volume of the moment it starts, not of now.
            StartRoutine(DelayedFadeIn(delay));
        } else {
            StartFade(Sound2D::MusicVolume(), TIME_EFFECT);
        }
    } else {
        _audioData->SetVolume(Sound2D::SoundVolume());
    }
    if (delay > 0) {
        _audioData->PlayDelayed(delay);
    } else {
        _audioData->Play();
    }
}

engine::Routine AudioItem::DelayedFadeIn(float delay) {
    co_await engine::Wait::Seconds(delay);
    // Dispose may come during the delay; a fade-in started then would replace the fade-out, whose
    // completion destroys the object.
    if (!_isDestroy) {
        StartFade(Sound2D::MusicVolume(), TIME_EFFECT);
    }
}

void AudioItem::Dispose() {
    if (_isDestroy) {
        return;
    }
    _isDestroy = true;
    if (!_audioData) {
        engine::Destroy(Object());
        return;
    }
    StartFade(0, TIME_EFFECT);
    engine::Ref<AudioItem> self(this);
    if (engine::Tween* fade = _fade.Get()) {
        // StartFade has just put the fade-out in _fade, so this handler belongs to it.
        fade->OnComplete([self] {
            if (AudioItem* item = self.Get()) {
                item->_audioData->Stop();
                engine::Destroy(item->Object());
            }
        });
    }
}

void AudioItem::FadeTo(float volume) {
    if (_isDestroy || !_audioData) {
        return;
    }
    StartFade(volume, TIME_EFFECT);
}

void AudioItem::StartFade(float volume, float seconds) {
    // Otherwise two tweens would set the same volume in turn.
    _fade.Kill();
    platform::IAudioSource* source = _audioData.get();
    engine::Tween& fade = engine::Tweens::To<float>(
        *this, [source] { return source->Volume(); },
        [source](float value) { source->SetVolume(value); }, volume, seconds);
    _fade = fade;
}

bool AudioItem::IsPlaying() const {
    return !_isDestroy && _audioData && _audioData->IsPlaying();
}

}  // namespace krvo
