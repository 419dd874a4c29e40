/*
 * Models playback without a device: a source stores only its settings and a start time, and
 * whether it plays is worked out from the engine's clock at each question. Sources enter
 * themselves in a registry they share with HeadlessAudio, so a source may outlive the service that
 * made it.
 */
#include "platform/services/Audio.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/Error.h"
#include "platform/engine/Time.h"

namespace platform {

namespace {
std::atomic<int64_t> nextClipId{1};
}  // namespace

AudioClip::AudioClip(std::string name, double lengthSeconds)
    : _name(std::move(name)), _length(lengthSeconds), _instanceId(nextClipId++) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(lengthSeconds >= 0)) {
        throw engine::Error("AudioClip '" + _name + "': negative length");
    }
}

HeadlessAudio::HeadlessAudio() : _registry(std::make_shared<Registry>()) {}

std::unique_ptr<IAudioSource> HeadlessAudio::CreateSource() {
    return std::make_unique<Source>(_registry);
}

std::vector<const IAudioSource*> HeadlessAudio::Sources() const {
    return {_registry->live.begin(), _registry->live.end()};
}

HeadlessAudio::Source::Source(std::shared_ptr<Registry> registry) : _registry(std::move(registry)) {
    _registry->live.push_back(this);
}

HeadlessAudio::Source::~Source() {
    std::erase(_registry->live, this);
}

void HeadlessAudio::Source::SetVolume(float volume) {
    _state.volume = std::clamp(volume, 0.0f, 1.0f);
}

void HeadlessAudio::Source::PlayDelayed(double seconds) {
    _state.started = true;
    _state.startTime = engine::Time::UnscaledTime() + std::max(0.0, seconds);
}

// With a clip of 3 seconds, PlayDelayed(2) at time 10 sets the start to 12: playing from 10 until
// just before 15, audible from 12. A looping source ends only by Stop.
bool HeadlessAudio::Source::IsPlaying() const {
    if (!_state.started || !_state.clip) {
        return false;
    }
    const double now = engine::Time::UnscaledTime();
    return _state.loop || now < _state.startTime + _state.clip->Length();
}

bool HeadlessAudio::Source::IsAudible() const {
    return IsPlaying() && engine::Time::UnscaledTime() >= _state.startTime;
}

}  // namespace platform
