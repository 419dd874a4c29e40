/*
 * Plays WAV files through SDL_mixer for sources that share one State, which holds the loaded
 * chunks, the channel owners and the delayed starts. Playing a source fetches its clip's chunk
 * from the cache, takes a free channel and records the source as its owner. A delayed source waits
 * in a list that a frame system checks against unscaled time. The service and its sources hold
 * State by shared pointer, so the device closes when the last of them goes.
 */
#include "platform/services/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"

#ifndef KRVO_SOUND_FOLDER
#define KRVO_SOUND_FOLDER "assets/sounds"
#endif

namespace platform {

namespace {

// These values are a request to the device; Open asks the mixer what it got. A buffer of 512
// samples at 22050 Hz lasts about 23 ms.
constexpr int FREQUENCY = 22050;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int BUFFER_SAMPLES = 512;
constexpr int FIRST_MIXER_CHANNELS = 16;

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// SDL's message on one line.
std::string SdlError() {
    std::string text = SDL_GetError();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text.empty() ? "unknown error" : text;
}

// Maps 0..1 to the mixer's 0..128, rounding to the nearest step: 0.5 gives 64.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlAudio::State : std::enable_shared_from_this<State> {
    std::string folder;
    int frequency = FREQUENCY;
    // Bytes for one sample on all output channels; 16-bit stereo gives 2 * 2 = 4.
    int bytesPerFrame = 4;
    std::map<std::string, ChunkPtr, std::less<>> chunks;  // null: missing, already logged
    // Kept as long as the mixer's channel count. An entry may name a source whose sound has ended,
    // until another start takes the channel or the source stops.
    std::vector<const Source*> owners;                    // by mixer channel
    // Raw pointers: a source must take itself out before it dies, which Stop does.
    std::vector<Source*> delayed;
    // The engine run that system was registered with; the id has meaning only within that run.
    uint64_t engineRun = 0;
    std::optional<engine::Engine::SystemId> system;

    ~State();
    Mix_Chunk* Chunk(const std::string& name);
    // The channel now playing the chunk for the source, or -1.
    int Start(const Source* source, Mix_Chunk* chunk, bool loop, float volume);
    void Schedule(Source* source);
    void StartDue();
};

class SdlAudio::Source final : public IAudioSource {
public:
    explicit Source(std::shared_ptr<State> state) : _state(std::move(state)) {}
    // Stop removes this source from both owners and delayed, so State keeps no pointer to a
    // destroyed source.
    ~Source() override { Stop(); }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    // A sound already playing keeps its chunk. A waiting delayed start reads the clip when it
    // falls due, so a clip set in the meantime is the one played; the same holds for the loop
    // flag.
    void SetClip(AudioClipPtr clip) override { _clip = std::move(clip); }
    [[nodiscard]] const AudioClipPtr& Clip() const override { return _clip; }
    void SetLoop(bool loop) override { _loop = loop; }
    [[nodiscard]] bool Loop() const override { return _loop; }
    void SetVolume(float volume) override {
        _volume = std::clamp(volume, 0.0f, 1.0f);
        if (OwnsChannel()) {
            Mix_Volume(_channel, MixerVolume(_volume));
        }
    }
    [[nodiscard]] float Volume() const override { return _volume; }
    void Play() override { PlayDelayed(0); }
    void PlayDelayed(double seconds) override {
        // Ends the current sound or waiting start first, so a source has at most one of either.
        Stop();
        // Without an engine there are no frames to wait on, so the sound starts at once; Schedule
        // relies on this check when it dereferences the current engine.
        if (seconds > 0 && engine::Engine::Current()) {
            _startAt = engine::Time::DueTime(engine::Time::UnscaledTime(), seconds);
            _state->Schedule(this);
            return;
        }
        StartNow();
    }
    void Stop() override {
        if (_startAt) {
            _startAt.reset();
            std::erase(_state->delayed, this);
        }
        // The ownership check keeps a source whose sound has ended from halting another source
        // that has since taken the channel.
        if (OwnsChannel()) {
            _state->owners[static_cast<size_t>(_channel)] = nullptr;
            Mix_HaltChannel(_channel);
        }
        _channel = -1;
    }
    [[nodiscard]] bool IsPlaying() const override {
        // A waiting start counts as playing if there is a clip, even though no channel is taken
        // yet.
        if (_startAt) {
            return _clip != nullptr;
        }
        return OwnsChannel() && Mix_Playing(_channel) != 0;
    }

    [[nodiscard]] bool DueBy(double now) const { return _startAt && now >= *_startAt; }
    void StartNow() {
        // Cleared first, so that IsPlaying looks at the channel from here on instead of the wait.
        _startAt.reset();
        Mix_Chunk* chunk = _clip ? _state->Chunk(_clip->Name()) : nullptr;
        if (chunk) {
            _channel = _state->Start(this, chunk, _loop, _volume);
        }
    }

private:
    // A finished channel may be taken by another source; the owner list says whose it is.
    [[nodiscard]] bool OwnsChannel() const {
        return _channel >= 0 && static_cast<size_t>(_channel) < _state->owners.size() &&
               _state->owners[static_cast<size_t>(_channel)] == this;
    }

    std::shared_ptr<State> _state;
    AudioClipPtr _clip;
    bool _loop = false;
    float _volume = 1.0f;
    int _channel = -1;
    std::optional<double> _startAt;  // set while a delayed start waits
};

SdlAudio::State::~State() {
    if (system) {
        engine::Engine* running = engine::Engine::Current();
        // The frame system is removed only from the run that registered it, since a newer engine
        // would not know this id.
        if (running && running->RunId() == engineRun) {
            running->RemoveFrameSystem(*system);
        }
    }
    // The order matters: channels stop before the chunks they read are freed, and chunks are freed
    // while the mixer is still open. Leaving the map to its own destructor would free them after
    // Mix_CloseAudio.
    Mix_HaltChannel(-1);
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Loads a sound on first request and caches the outcome, failure included, so a missing file is
// tried and logged once per name. The returned pointer stays owned by the map and is valid as long
// as State lives.
Mix_Chunk* SdlAudio::State::Chunk(const std::string& name) {
    auto found = chunks.find(name);
    if (found != chunks.end()) {
        return found->second.get();
    }
    const std::string path = (std::filesystem::path(folder) / (name + ".wav")).string();
    ChunkPtr chunk(Mix_LoadWAV(path.c_str()));
    if (!chunk) {
        engine::Log::Warning("Sound '" + name + "' has no clip at " + path + ": " + SdlError());
    }
    return chunks.emplace(name, std::move(chunk)).first->second.get();
}

int SdlAudio::State::Start(const Source* source, Mix_Chunk* chunk, bool loop, float volume) {
    // The channel is chosen and its volume set before it starts, so that a muted source is
    // never heard for a moment at the channel's previous volume.
    int channel = Mix_GroupAvailable(-1);
    // With every channel busy the pool doubles, for example from 16 to 32. Passing -1 only asks
    // for the count, so owners follows what the mixer really allocated.
    if (channel < 0) {
        Mix_AllocateChannels(static_cast<int>(owners.size() * 2));
        owners.resize(static_cast<size_t>(Mix_AllocateChannels(-1)), nullptr);
        channel = Mix_GroupAvailable(-1);
    }
    if (channel < 0) {
        engine::Log::Warning("Sound: no free mixer channel");
        return -1;
    }
    Mix_Volume(channel, MixerVolume(volume));
    // The mixer takes the number of repeats: -1 loops without end, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        engine::Log::Warning("Sound could not start: " + SdlError());
        return -1;
    }
    // Overwriting the entry also tells the channel's former owner, through OwnsChannel, that it no
    // longer has it.
    owners[static_cast<size_t>(channel)] = source;
    return channel;
}

void SdlAudio::State::Schedule(Source* source) {
    delayed.push_back(source);
    engine::Engine& running = *engine::Engine::Current();
    // One frame system serves the delayed sources of a run; a new engine run needs its own
    // registration. The callback holds State weakly, so registration alone does not keep the
    // device open.
    if (!system || engineRun != running.RunId()) {
        engineRun = running.RunId();
        system = running.AddFrameSystem(engine::FramePhase::Tweens, [weak = weak_from_this()] {
            if (std::shared_ptr<State> state = weak.lock()) {
                state->StartDue();
            }
        });
    }
}

void SdlAudio::State::StartDue() {
    const double now = engine::Time::UnscaledTime();
    // Due sources are collected first because erasing from delayed while looping over it would
    // invalidate the loop. A start due at 10.50 with frames at 10.49 and 10.51 happens on the
    // second.
    std::vector<Source*> due;
    for (Source* source : delayed) {
        if (source->DueBy(now)) {
            due.push_back(source);
        }
    }
    for (Source* source : due) {
        std::erase(delayed, source);
        source->StartNow();
    }
}

std::string SdlAudio::DefaultSoundFolder() {
    return KRVO_SOUND_FOLDER;
}

SdlAudio::Opened SdlAudio::Open(const std::string& soundFolder) {
    const std::string wayOut = "; run with --headless to play without sound";
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return {nullptr, "No sound: the audio driver did not start (" + SdlError() + ")" + wayOut};
    }
    if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, OUTPUT_CHANNELS, BUFFER_SAMPLES) != 0) {
        std::string error = "No sound device could be opened (" + SdlError() + ")" + wayOut;
        // Undoes the subsystem start above, since no State exists yet to do it on destruction.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return {nullptr, std::move(error)};
    }
    auto state = std::make_shared<State>();
    state->folder = soundFolder;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The opened device may differ from the request, and LoadClip's length calculation needs the
    // real format.
    Mix_QuerySpec(&frequency, &format, &channels);
    state->frequency = frequency;
    state->bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    state->owners.resize(static_cast<size_t>(Mix_AllocateChannels(FIRST_MIXER_CHANNELS)), nullptr);
    return {std::make_unique<SdlAudio>(std::move(state)), {}};
}

std::optional<std::string> SdlAudio::Install(const std::string& soundFolder) {
    Opened opened = Open(soundFolder);
    // On failure the error goes back to the caller before Services is touched.
    if (!opened.audio) {
        return std::move(opened.error);
    }
    Services::SetAudio(std::move(opened.audio));
    return std::nullopt;
}

SdlAudio::SdlAudio(std::shared_ptr<State> state) : _state(std::move(state)) {}

SdlAudio::~SdlAudio() = default;

std::unique_ptr<IAudioSource> SdlAudio::CreateSource() {
    return std::make_unique<Source>(_state);
}

AudioClipPtr SdlAudio::LoadClip(const std::string& name) {
    const Mix_Chunk* chunk = _state->Chunk(name);
    if (!chunk) {
        return nullptr;
    }
    // Mix_LoadWAV converts the file to the device format, so the length comes from the device's
    // byte rate: 176400 bytes at 22050 * 4 bytes per second last 2 seconds.
    const double seconds =
        static_cast<double>(chunk->alen) / (_state->frequency * _state->bytesPerFrame);
    return std::make_shared<const AudioClip>(name, seconds);
}

}  // namespace platform
