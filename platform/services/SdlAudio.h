// Sound on the sound device through SDL_mixer. A clip is the WAV file named after it in the
// sound folder; each playing source has a mixer channel of its own, at the source's volume,
// looping as the source says. Main thread only.
//
// Open gives the service or a one-line error (no audio driver or device); the device stays open
// while the service or any source it made lives. A clip without a readable file is logged once
// and plays nothing. Delayed starts follow the engine's unscaled time, checked every frame.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/services/Audio.h"

namespace platform {

class SdlAudio final : public IAudio {
public:
    struct State;
    class Source;

    struct Opened {
        std::unique_ptr<SdlAudio> audio;  // null when the device could not be opened
        std::string error;                // one line naming the way out; empty on success
    };

    // The folder of the project's own sounds, written by the build.
    [[nodiscard]] static std::string DefaultSoundFolder();
    [[nodiscard]] static Opened Open(const std::string& soundFolder = DefaultSoundFolder());
    // Opens the device and makes it the app's audio (Services::Audio); the error line when it
    // cannot, with the headless audio left in place.
    [[nodiscard]] static std::optional<std::string> Install(
        const std::string& soundFolder = DefaultSoundFolder());

    // Made by Open.
    explicit SdlAudio(std::shared_ptr<State> state);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    [[nodiscard]] std::unique_ptr<IAudioSource> CreateSource() override;
    // The clip with its file's length, or null (logged once) when the file is missing or bad.
    [[nodiscard]] AudioClipPtr LoadClip(const std::string& name) override;

private:
    std::shared_ptr<State> _state;
};

}  // namespace platform
