// Where the UI kit asks for a sound: the popup, chip, experience and click cues by their game
// sound id, and the popup sound effect's cues by name. They play through the game's sound list
// (KRVO_GameSound, Sound2D) unless a test put a sink in their place. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace krvo {

class UiSoundCall {
public:
    // The game sound ids the UI kit uses.
    static constexpr int32_t CHIP = 4;
    static constexpr int32_t CLICK = 6;
    static constexpr int32_t POPUP = 9;
    static constexpr int32_t EXPERIENCE = 15;

    using GameSoundSink = std::function<void(int32_t soundId, float delay, bool loop)>;
    using NamedSoundSink = std::function<void(const std::string& soundId)>;

    // The game sound list's Play(id, delay, loop).
    static void PlayGameSound(int32_t soundId, float delay = 0.0f, bool loop = false);
    // A 2-D sound by its name, no delay, no loop.
    static void PlaySound2D(std::string_view soundId);

    static void SetGameSoundSink(GameSoundSink sink);
    static void SetNamedSoundSink(NamedSoundSink sink);
};

}  // namespace krvo
