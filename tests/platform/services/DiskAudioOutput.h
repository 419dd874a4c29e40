// The sound device as SDL's disk driver: every mixed buffer goes to a file in a temporary
// folder, a little faster than real time, so tests can read what a listener would have heard.
// Set up before SdlAudio::Open; main thread only.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../TempFolder.h"

namespace testing_support {

class DiskAudioOutput {
public:
    // A buffer of the service's output (512 frames of 16-bit stereo).
    static constexpr uintmax_t BUFFER_BYTES = 512 * 4;

    DiskAudioOutput() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", File().c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "2", 1);  // ms per 23 ms buffer
    }
    ~DiskAudioOutput() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }

    [[nodiscard]] std::string File() const { return (_folder / "output.raw").string(); }
    [[nodiscard]] uintmax_t Size() const {
        std::error_code ignored;
        const uintmax_t size = std::filesystem::file_size(File(), ignored);
        return ignored ? 0 : size;
    }

    // Waits (up to a bound that only a stuck device reaches) until the condition holds.
    static bool WaitFor(const std::function<bool()>& condition) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Waits until what was mixed by now is in the file: the driver writes through a 4 KiB stdio
    // buffer, so the file lags the mixer by up to two buffers.
    bool Settle() const { return WaitBuffers(4); }
    // Waits until the device has written that many more buffers.
    bool WaitBuffers(int buffers) const {
        const uintmax_t target = Size() + BUFFER_BYTES * static_cast<uintmax_t>(buffers);
        return WaitFor([&] { return Size() >= target; });
    }

    // The largest sample magnitude written from that byte offset on (0 is silence).
    [[nodiscard]] int PeakFrom(uintmax_t offset) const {
        std::ifstream in(File(), std::ios::binary);
        in.seekg(static_cast<std::streamoff>(offset));
        int peak = 0;
        int16_t sample = 0;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        return peak;
    }

private:
    TempFolder _folder;
};

// A mono 16-bit WAV of a sine at the given amplitude (0..1).
inline void WriteToneWav(const std::filesystem::path& path, double seconds, double amplitude,
                         int rate = 22050) {
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> pcm(frames);
    for (uint32_t i = 0; i < frames; ++i) {
        pcm[i] =
            static_cast<int16_t>(amplitude * 32767 * std::sin(i * 2 * 3.14159265 * 440 / rate));
    }
    auto put = [](std::ofstream& out, uint32_t value, int bytes) {
        for (int b = 0; b < bytes; ++b) {
            out.put(static_cast<char>((value >> (8 * b)) & 0xff));
        }
    };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    put(out, 36 + frames * 2, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 1, 2);
    put(out, static_cast<uint32_t>(rate), 4);
    put(out, static_cast<uint32_t>(rate * 2), 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, frames * 2, 4);
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(frames * 2));
}

}  // namespace testing_support
