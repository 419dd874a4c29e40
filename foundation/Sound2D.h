// The app's sound player: the registry of named clips, the sounds playing (one AudioItem each,
// faded in and out over TIME_EFFECT), the music and effects volumes and their storage.
//
// One player per run, made by Init on a persistent object "Sound2D"; every static call before
// that logs "Instance is null SoundManager" and does nothing (getters give 0). The player owns
// its items' objects; clips are shared. Main thread only.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/services/Audio.h"

namespace krvo {

class AudioItem;

class Sound2D : public engine::Component {
public:
    enum class AudioType { SFX = 0, Music = 1 };
    struct AudioData {
        std::string Id;
        platform::AudioClipPtr AudioClip;
        AudioType Type = AudioType::SFX;
    };

    static constexpr float DEFAULT_MUSIC_VOLUME = 0.5f;
    static constexpr float DEFAULT_SOUND_VOLUME = 0.5f;
    static constexpr const char* KEY_SAVE_SOUND_VOLUME = "Sound_Volume";
    static constexpr const char* KEY_SAVE_MUSIC_VOLUME = "music_Volume";
    static constexpr float TIME_EFFECT = 0.5f;
    static constexpr const char* SETTING_RESOURCE = "Sound/Sound2DSetting";

    static void Init();
    // A second clip under a registered id replaces the first.
    static void AddSound(const std::string& id, platform::AudioClipPtr sound, AudioType type);
    static void Play(const std::string& id, bool loop = false, float delay = 0);
    // An unregistered clip, under its instance number.
    static void Play(const platform::AudioClipPtr& audio, AudioType type, bool loop = false,
                     float delay = 0);
    static void Stop(const std::string& id);
    static void Stop(const platform::AudioClipPtr& audio);
    static void StopAll();

    [[nodiscard]] static float MusicVolume();
    [[nodiscard]] static float SoundVolume();
    // Clamped to [0, 0.5]; fades what plays to the new volumes and stores both.
    static void SetMusicVolume(float volume);
    static void SetSoundVolume(float volume);

    // The player, or null before Init.
    [[nodiscard]] static Sound2D* Instance() { return _instance.Get(); }
    // The items in the order started, including stopped ones the clean-up has not reached.
    [[nodiscard]] std::vector<AudioItem*> Playing() const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    static Sound2D* Require();
    [[nodiscard]] float VolumeOf(AudioType type) const;
    void PlayData(const AudioData& data, bool loop, float delay);
    [[nodiscard]] AudioItem* FindPlaying(std::string_view id) const;
    void ApplyVolumes();
    engine::Routine CleanUp();

    static inline engine::Ref<Sound2D> _instance;
    float _musicVolume = DEFAULT_MUSIC_VOLUME;
    float _soundVolume = DEFAULT_SOUND_VOLUME;
    bool _sound2DSetting = false;  // the sound list asset was found
    std::map<std::string, AudioData, std::less<>> _audios;
    std::vector<engine::Ref<AudioItem>> _listPlaying;
};

}  // namespace krvo
