/*
 * Forwards to Sound2D and reduces its volumes to on and off: on sets the default volume, off sets
 * zero, and any volume above zero reads back as on. No sound state is held here.
 */
#include "foundation/GameSound.h"

#include <utility>

#include "foundation/Sound2D.h"

namespace krvo {

void GameSound::Play(const std::string& soundId, float delay, bool loop) {
    // Loop goes before delay here, the reverse of this method's own parameters; bool and float
    // convert implicitly, so a mix-up can compile unnoticed.
    Sound2D::Play(soundId, loop, delay);
}

void GameSound::Stop(const std::string& soundId) {
    Sound2D::Stop(soundId);
}

void GameSound::StopAll() {
    Sound2D::StopAll();
}

void GameSound::SetMusicVolume(bool on) {
    Sound2D::SetMusicVolume(on ? Sound2D::DEFAULT_MUSIC_VOLUME : 0.0f);
}

void GameSound::SetSoundVolume(bool on) {
    Sound2D::SetSoundVolume(on ? Sound2D::DEFAULT_SOUND_VOLUME : 0.0f);
}

bool GameSound::GetMusicVolume() {
    return Sound2D::MusicVolume() > 0;
}

bool GameSound::GetSoundVolume() {
    return Sound2D::SoundVolume() > 0;
}

void GameSound::AddSound(const std::string& Key, platform::AudioClipPtr source) {
    Sound2D::AddSound(Key, std::move(source), Sound2D::AudioType::SFX);
}

void GameSound::AddMusic(const std::string& Key, platform::AudioClipPtr source) {
    Sound2D::AddSound(Key, std::move(source), Sound2D::AudioType::Music);
}

void GameSound::OnAwake() {
    ComponentInstance<GameSound>::OnAwake();
    // The player is initialised before InitSound, whose overrides register clips with it.
    Sound2D::Init();
    InitSound();
}

}  // namespace krvo
