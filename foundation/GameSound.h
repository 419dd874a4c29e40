// The scene-placed single instance through which the app starts the sound player and
// registers its clips (InitSound, filled by the game's sound list), and the static forwards to
// the player. Main thread only.
#pragma once
#include <string>

#include "foundation/ComponentInstance.h"
#include "platform/services/Audio.h"

namespace krvo {

class GameSound : public ComponentInstance<GameSound> {
public:
    static void Play(const std::string& soundId, float delay = 0, bool loop = false);
    static void Stop(const std::string& soundId);
    static void StopAll();
    static void SetMusicVolume(bool on);
    static void SetSoundVolume(bool on);
    [[nodiscard]] static bool GetMusicVolume();
    [[nodiscard]] static bool GetSoundVolume();

    void AddSound(const std::string& Key, platform::AudioClipPtr source);
    void AddMusic(const std::string& Key, platform::AudioClipPtr source);

protected:
    void OnAwake() override;
    virtual void InitSound() {}
};

}  // namespace krvo
