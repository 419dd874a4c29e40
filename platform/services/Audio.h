// Sound output as the app sees it: clips, and sources that play one clip at a volume, once or
// looping, at once or after a delay. Main thread only.
//
// Clips are shared values (the registry and every source playing them hold them). A source is
// owned by whoever made it. HeadlessAudio keeps the exact state of every live source, so that
// tests can read what would be heard; SdlAudio plays them on the sound device.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace platform {

class AudioClip {
public:
    // Throws engine::Error for a negative length.
    AudioClip(std::string name, double lengthSeconds);
    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] double Length() const { return _length; }
    // A number no other clip of this process has.
    [[nodiscard]] int64_t InstanceId() const { return _instanceId; }

private:
    std::string _name;
    double _length;
    int64_t _instanceId;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class IAudioSource {
public:
    virtual ~IAudioSource() = default;
    virtual void SetClip(AudioClipPtr clip) = 0;
    [[nodiscard]] virtual const AudioClipPtr& Clip() const = 0;
    virtual void SetLoop(bool loop) = 0;
    [[nodiscard]] virtual bool Loop() const = 0;
    // Clamped to [0, 1].
    virtual void SetVolume(float volume) = 0;
    [[nodiscard]] virtual float Volume() const = 0;
    virtual void Play() = 0;
    // A source waiting for its delayed start already counts as playing.
    virtual void PlayDelayed(double seconds) = 0;
    virtual void Stop() = 0;
    // Waiting for a delayed start, looping, or within its clip's length since it started.
    [[nodiscard]] virtual bool IsPlaying() const = 0;
};

class IAudio {
public:
    virtual ~IAudio() = default;
    [[nodiscard]] virtual std::unique_ptr<IAudioSource> CreateSource() = 0;
    // The clip of that name from the service's own sounds, or null when it has none.
    [[nodiscard]] virtual AudioClipPtr LoadClip(const std::string& name) = 0;
};

// The ear of the app; one per process, on the sound player's object.
class AudioListener : public engine::Component {};

// Keeps every source's state in memory; time is the engine's unscaled time.
class HeadlessAudio final : public IAudio {
public:
    struct SourceState {
        AudioClipPtr clip;
        bool loop = false;
        float volume = 1.0f;
        bool started = false;
        double startTime = 0;  // when the clip starts (later than now while a start is delayed)
    };
    HeadlessAudio();
    [[nodiscard]] std::unique_ptr<IAudioSource> CreateSource() override;
    // Null: headless runs have no clips.
    [[nodiscard]] AudioClipPtr LoadClip(const std::string&) override { return nullptr; }
    // The live sources, oldest first.
    [[nodiscard]] std::vector<const IAudioSource*> Sources() const;

    class Source;
    struct Registry {
        std::vector<const Source*> live;
    };

private:
    std::shared_ptr<Registry> _registry;
};

class HeadlessAudio::Source final : public IAudioSource {
public:
    explicit Source(std::shared_ptr<Registry> registry);
    ~Source() override;
    void SetClip(AudioClipPtr clip) override { _state.clip = std::move(clip); }
    [[nodiscard]] const AudioClipPtr& Clip() const override { return _state.clip; }
    void SetLoop(bool loop) override { _state.loop = loop; }
    [[nodiscard]] bool Loop() const override { return _state.loop; }
    void SetVolume(float volume) override;
    [[nodiscard]] float Volume() const override { return _state.volume; }
    void Play() override { PlayDelayed(0); }
    void PlayDelayed(double seconds) override;
    void Stop() override { _state.started = false; }
    [[nodiscard]] bool IsPlaying() const override;
    // Started and past its delay: the clip is being heard.
    [[nodiscard]] bool IsAudible() const;

private:
    std::shared_ptr<Registry> _registry;
    SourceState _state;
};

}  // namespace platform
