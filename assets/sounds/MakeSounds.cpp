// Writes the app's sounds as WAV files (22.05 kHz, mono, 16-bit) into the folder given as the
// one argument: every clip the game's sound list names, synthesised from tones and noise, so
// the project carries no recorded audio. Deterministic: the same files on every build.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Samples per second for the whole program: clip lengths, phase steps and the WAV header are all
// worked out from it, so changing it here keeps pitch and duration right.
constexpr int RATE = 22050;

enum class Wave { Sine, Triangle, Square };

class Clip {
public:
    // The length is fixed here and starts as silence; 0.2 seconds gives 4410 samples. Sounds added
    // later are mixed into this buffer and never lengthen it.
    explicit Clip(double seconds) : _samples(static_cast<size_t>(seconds * RATE), 0.0f) {}

    // A tone gliding from one frequency to another, with a short attack and an exponential
    // decay (decay is the time to fall to about a third).
    Clip& Tone(double at, double seconds, double fromHz, double toHz, double amplitude,
               double decay, Wave wave = Wave::Sine) {
        // Phase is summed in cycles, sample by sample, instead of computed as hz * t. With a
        // glide, hz * t would overshoot: a 420 to 840 Hz tone would end at 1260 Hz.
        double phase = 0;
        ForEach(at, seconds, [&](size_t i, double t) {
            const double hz = fromHz + (toHz - fromHz) * (t / seconds);
            phase += hz / RATE;
            const double x = phase - std::floor(phase);
            double value = 0;
            switch (wave) {
                case Wave::Sine:
                    value = std::sin(2 * std::numbers::pi * x);
                    break;
                case Wave::Triangle:
                    // Runs from 1 at x = 0 through 0 at 0.25 to -1 at 0.5, then back up.
                    value = 4 * std::abs(x - 0.5) - 1;
                    break;
                case Wave::Square:
                    // At 0.6 the square's RMS level lies between the triangle's 0.58 and the
                    // sine's 0.71, so equal amplitudes give similar levels.
                    value = x < 0.5 ? 0.6 : -0.6;
                    break;
            }
            // Adds to what is there, so overlapping tones and noises mix. The sum may pass 1.0,
            // because Pcm() rescales the whole clip.
            _samples[i] += static_cast<float>(value * amplitude * Envelope(t, seconds, decay));
        });
        return *this;
    }

    Clip& Note(double at, double seconds, double hz, double amplitude, double decay,
               Wave wave = Wave::Sine) {
        return Tone(at, seconds, hz, hz, amplitude, decay, wave);
    }

    // Noise through a one-pole low-pass whose cut-off glides from one value to another
    // (0..1, higher is brighter).
    Clip& Noise(double at, double seconds, double fromBright, double toBright, double amplitude,
                double decay) {
        double filtered = 0;
        ForEach(at, seconds, [&](size_t i, double t) {
            const double bright = fromBright + (toBright - fromBright) * (t / seconds);
            // Moves the output part of the way to a new random value: from 0.2 towards 1.0 with
            // bright 0.5 gives 0.6. Keep bright within 0..1, so that the result stays between -1
            // and 1.
            filtered += bright * (Random() - filtered);
            _samples[i] += static_cast<float>(filtered * amplitude * Envelope(t, seconds, decay));
        });
        return *this;
    }

    // Peak at 0.8 of full scale.
    [[nodiscard]] std::vector<int16_t> Pcm() const {
        // The tiny floor avoids dividing zero by zero for a silent clip, which then comes out as
        // all zeros.
        float peak = 1e-6f;
        for (float s : _samples) {
            peak = std::max(peak, std::abs(s));
        }
        std::vector<int16_t> pcm;
        pcm.reserve(_samples.size());
        for (float s : _samples) {
            // The loudest sample lands on 26214 or -26214, inside the int16_t range. Amplitudes
            // therefore only set the balance within one clip: raising all of them by the same
            // factor leaves the file's volume unchanged.
            pcm.push_back(static_cast<int16_t>(std::lround(s / peak * 0.8f * 32767)));
        }
        return pcm;
    }

private:
    // Multiplies a 4 ms fade-in, a 10 ms fade-out and the decay, so a sound starts at zero and
    // ends near it without a click. In sounds shorter than 14 ms the fades overlap: at 2 ms into a
    // 6 ms noise they give 0.5 * 0.4 = 0.2 before the decay.
    static double Envelope(double t, double seconds, double decay) {
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::min(1.0, (seconds - t) / 0.01);
        return attack * release * std::exp(-t / decay);
    }

    // Calls body with the sample's index in the whole clip and the time since this sound began.
    // Both times must not be negative, since they are cast to an unsigned type.
    void ForEach(double at, double seconds, const std::function<void(size_t, double)>& body) {
        const auto first = static_cast<size_t>(at * RATE);
        const auto count = static_cast<size_t>(seconds * RATE);
        // The second test cuts off whatever would run past the end of the clip.
        for (size_t k = 0; k < count && first + k < _samples.size(); ++k) {
            body(first + k, static_cast<double>(k) / RATE);
        }
    }

    double Random() {
        // A linear congruential step that relies on unsigned 64-bit wraparound, so the sequence is
        // the same on every platform.
        _seed = _seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits fit a double exactly; dividing by 2^53 gives 0 up to but not including
        // 1, then stretched to -1..1.
        return static_cast<double>(_seed >> 11) / static_cast<double>(1ULL << 53) * 2 - 1;
    }

    std::vector<float> _samples;
    // Each new clip starts from the same seed, and its Noise() calls draw on one running sequence.
    // Reordering those calls changes the samples written.
    uint64_t _seed = 0x2545F4914F6CDD1DULL;
};

// Equal temperament, 12 semitones to the octave: 0 gives 440 Hz, 12 gives 880 and 3 gives about
// 523.
double Hz(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// WAV numbers are little-endian, so the bytes are written lowest first whatever the machine's own
// order: 22050 (0x5622) becomes 22 56 00 00.
void Put32(std::ofstream& out, uint32_t v) {
    const char bytes[] = {static_cast<char>(v), static_cast<char>(v >> 8),
                          static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    out.write(bytes, 4);
}

void Put16(std::ofstream& out, uint16_t v) {
    const char bytes[] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

bool Write(const std::filesystem::path& path, const Clip& clip) {
    const std::vector<int16_t> pcm = clip.Pcm();
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes, so it is the 44-byte header less 8, plus the data.
    // A 0.2 second clip has 8820 data bytes and stores 8856.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Length of the format block that follows, from the PCM tag to the bits per sample.
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, RATE);
    // Bytes per second, then bytes per sample frame, then bits per sample. All three follow from
    // mono 16-bit and must change together with the sample format.
    Put32(out, RATE * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (int16_t s : pcm) {
        Put16(out, static_cast<uint16_t>(s));
    }
    return static_cast<bool>(out);
}

// Plays the notes one step apart, each lasting two steps so that it overlaps the next, while the
// final one rings on. With 4 notes, step 0.12 and last 0.5, the final note starts at 0.36, lasts
// 0.62 and ends exactly at the clip's 0.98 seconds.
Clip Arpeggio(const std::vector<int>& notes, double step, double last, double amplitude) {
    Clip clip(step * static_cast<double>(notes.size()) + last);
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool final = i + 1 == notes.size();
        clip.Note(step * static_cast<double>(i), final ? last + step : step * 2, Hz(notes[i]),
                  amplitude, final ? last / 2 : step, Wave::Triangle);
    }
    return clip;
}

// Strikes a bell-like note every 0.15 seconds. The quieter partial at 2.76 times the pitch is not
// a harmonic and fades sooner, which gives the metallic start. The last stroke ends 0.05 seconds
// before the clip does.
Clip Chime(double hz, int strokes) {
    Clip clip(0.25 + 0.15 * strokes);
    for (int i = 0; i < strokes; ++i) {
        clip.Note(0.15 * i, 0.35, hz, 0.6, 0.12).Note(0.15 * i, 0.2, hz * 2.76, 0.2, 0.05);
    }
    return clip;
}

// Takes the clip by value and returns it with a clink added, so calls can be nested, the inner one
// running first. The clip needs 0.12 seconds left after the start time, or the ring is cut short.
Clip Clink(double at, Clip clip) {
    return clip.Note(at, 0.12, 3100, 0.5, 0.03)
        .Note(at, 0.1, 4730, 0.35, 0.02)
        .Noise(at, 0.01, 0.9, 0.9, 0.4, 0.005);
}

// Four bars at 100 beats a minute over C, A minor, F, G; every note ends inside the phrase, so
// the loop joins without a click.
Clip Music() {
    constexpr double beat = 0.6;
    Clip clip(16 * beat);
    const int roots[] = {-21, -24, -28, -26};  // C3, A2, F2, G2
    // Semitones from A4, one row a bar, matching the roots above; the melody below holds four
    // notes a bar, read as bar * 4 + step.
    const int chords[][3] = {{3, 7, 10}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}};
    const int melody[] = {15, 19, 22, 19, 12, 15, 19, 15, 8, 12, 15, 20, 10, 14, 17, 14};
    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * 4 * beat;
        // Stops 0.02 seconds before the next bar. The last bar starts at 7.2 and its notes end by
        // 9.58 of the 9.6 seconds.
        clip.Note(start, 4 * beat - 0.02, Hz(roots[bar]), 0.5, 1.2, Wave::Triangle);
        for (int tone : chords[bar]) {
            clip.Note(start, 4 * beat - 0.02, Hz(tone), 0.12, 1.5);
        }
        for (int step = 0; step < 4; ++step) {
            clip.Note(start + step * beat, beat - 0.02, Hz(melody[bar * 4 + step]), 0.25, 0.25,
                      Wave::Triangle);
        }
    }
    return clip;
}

// The name becomes the file name without its extension. The clip is built only when make is
// called, so main() holds one clip at a time.
struct Sound {
    std::string name;
    std::function<Clip()> make;
};

std::vector<Sound> Sounds() {
    std::vector<Sound> sounds = {
        {"Click",
         [] {
             return Clip(0.06).Noise(0, 0.006, 0.9, 0.9, 0.5, 0.002).Note(0, 0.05, 2000, 0.6, 0.01);
         }},
        {"SelectCard",
         [] {
             return Clip(0.08).Note(0, 0.07, 1250, 0.6, 0.015).Noise(0, 0.01, 0.7, 0.7, 0.3, 0.004);
         }},
        {"TakeCard",
         [] {
             return Clip(0.14).Noise(0, 0.13, 0.05, 0.5, 0.8, 0.05);
         }},
        {"SortCard",
         [] {
             return Clip(0.24)
                 .Noise(0, 0.1, 0.1, 0.5, 0.8, 0.04)
                 .Noise(0.11, 0.12, 0.1, 0.6, 0.8, 0.04);
         }},
        {"DealCard",
         [] {
             return Clip(0.16)
                 .Noise(0, 0.1, 0.05, 0.6, 0.7, 0.04)
                 .Noise(0.09, 0.05, 0.9, 0.9, 0.6, 0.01);
         }},
        {"Snap",
         [] {
             return Clip(0.06).Noise(0, 0.05, 0.95, 0.3, 1.0, 0.012);
         }},
        {"Chip",
         [] {
             return Clink(0.06, Clink(0, Clip(0.2)));
         }},
        {"ChipSlide",
         [] {
             return Clink(0.3, Clip(0.42).Noise(0, 0.32, 0.05, 0.3, 0.6, 0.2));
         }},
        {"Win",
         [] {
             return Arpeggio({3, 7, 10, 15}, 0.12, 0.5, 0.7);
         }},
        {"Lose",
         [] {
             return Arpeggio({-2, -6, -9, -14}, 0.18, 0.5, 0.7);
         }},
        {"Bonus",
         [] {
             return Arpeggio({10, 14, 17, 22, 26}, 0.07, 0.25, 0.6);
         }},
        {"LevelUp",
         [] {
             return Arpeggio({3, 7, 10, 15, 19, 22, 27}, 0.09, 0.6, 0.6);
         }},
        {"WinLuckyTicket",
         [] {
             return Arpeggio({10, 10, 10, 17, 22}, 0.11, 0.6, 0.7);
         }},
        {"WinLuckTicketNoiceDrawTicketDone",
         [] {
             return Chime(Hz(22), 2);
         }},
        {"Experience",
         [] {
             return Arpeggio({27, 31, 34, 39}, 0.05, 0.2, 0.4);
         }},
        {"Popup",
         [] {
             return Clip(0.16).Tone(0, 0.15, 420, 840, 0.6, 0.08);
         }},
        {"Pass",
         [] {
             return Clip(0.3).Note(0, 0.12, Hz(-5), 0.6, 0.06).Note(0.13, 0.16, Hz(-10), 0.6, 0.08);
         }},
        {"MyTurn",
         [] {
             return Clip(0.45).Note(0, 0.2, Hz(14), 0.6, 0.1).Note(0.16, 0.28, Hz(19), 0.6, 0.14);
         }},
        {"Wrong",
         [] {
             return Clip(0.3).Note(0, 0.28, 150, 0.7, 0.2, Wave::Square);
         }},
        {"Time",
         [] {
             return Clip(0.1).Note(0, 0.08, 1800, 0.6, 0.015).Noise(0, 0.01, 0.6, 0.6, 0.3, 0.004);
         }},
        {"InGameBackground", Music},
        {"baucua_shake",
         [] {
             // Eight bursts 0.075 seconds apart, each 0.06 long, leave short gaps that make a
             // rattle; the last ends at 0.585.
             Clip clip(0.62);
             for (int i = 0; i < 8; ++i) {
                 clip.Noise(0.075 * i, 0.06, 0.6, 0.2, 0.8, 0.02);
             }
             return clip;
         }},
        {"baucua_open",
         [] {
             return Clip(0.3)
                 .Noise(0, 0.28, 0.05, 0.4, 0.7, 0.15)
                 .Tone(0, 0.25, 300, 600, 0.3, 0.1);
         }},
        {"baucua_close",
         [] {
             return Clip(0.25).Tone(0, 0.2, 180, 70, 0.8, 0.06).Noise(0, 0.03, 0.5, 0.2, 0.5, 0.01);
         }},
        {"baucua_ready",
         [] {
             return Clip(0.45).Note(0, 0.2, Hz(7), 0.6, 0.1).Note(0.18, 0.26, Hz(7), 0.6, 0.12);
         }},
        {"baucua_betting",
         [] {
             return Clink(0.1, Clink(0, Clip(0.3)));
         }},
    };
    // Each animal of the dice game has its own pitch; the number is how many dice show it.
    const std::pair<const char*, int> animals[] = {{"deer", 3}, {"calabash", 5}, {"chicken", 7},
                                                   {"fish", 8}, {"crab", 10},    {"shimp", 12}};
    for (const auto& [animal, tone] : animals) {
        for (int count = 1; count <= 3; ++count) {
            sounds.push_back(
                {std::string("baucua_") + animal + "_" + std::to_string(count), [tone, count] {
                     // Captures the pitch and count by value because the function runs after this
                     // loop has ended. The names run from baucua_deer_1 to baucua_shimp_3, 18 in
                     // all.
                     return Chime(Hz(tone), count);
                 }});
        }
    }
    return sounds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // The error_code form reports failure without throwing, and a folder that already exists is
    // not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    for (const Sound& sound : Sounds()) {
        const std::filesystem::path path = folder / (sound.name + ".wav");
        // Stops at the first file that fails; those written before it stay in the folder.
        if (!Write(path, sound.make())) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
