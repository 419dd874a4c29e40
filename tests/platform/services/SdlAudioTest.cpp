/*
 * Plays generated tones through SdlAudio and judges the result by the samples that reach an output
 * file. The fixture opens the service on a DiskAudioOutput and a folder with a short and a long
 * clip; its tests create sources and read the peak from a remembered offset onwards. Mixing runs
 * on its own time, so after a stop or a volume change a test settles the output, takes an offset
 * and waits for more buffers before it reads.
 */
#include "platform/services/SdlAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "DiskAudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace {

using platform::AudioClip;
using platform::IAudioSource;
using platform::SdlAudio;
using testing_support::DiskAudioOutput;

// Full scale of a tone at amplitude 0.5 mixed at volume 1.
constexpr int HALF_SCALE = 16383;

class SdlAudioTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the service opens anew each time. A failed
    // open throws, which reports the device error instead of running the test on a null service.
    SdlAudioTest() {
        engine::Log::SetEcho(false);
        testing_support::WriteToneWav(sounds / "short.wav", 0.1, 0.5);
        testing_support::WriteToneWav(sounds / "long.wav", 30, 0.5);
        SdlAudio::Opened opened = SdlAudio::Open(sounds.Path().string());
        if (!opened.audio) {
            throw std::runtime_error(opened.error);
        }
        audio = std::move(opened.audio);
    }
    ~SdlAudioTest() override {
        // The service goes first, while the output and the folder it was opened on still exist; as
        // members they are destroyed only after this body.
        audio.reset();
        platform::Services::Reset();
        engine::Log::SetEcho(true);
    }

    // Builds a source that is ready but not started. The clip is named without its file extension,
    // and the caller owns the source.
    std::unique_ptr<IAudioSource> Source(const std::string& clip, float volume = 1,
                                         bool loop = false) {
        std::unique_ptr<IAudioSource> source = audio->CreateSource();
        source->SetClip(audio->LoadClip(clip));
        source->SetVolume(volume);
        source->SetLoop(loop);
        return source;
    }
    // Plays the source until it ends by itself; the loudest sample heard meanwhile.
    int PlayToEnd(IAudioSource& source) {
        // Remembered before Play, so the peak leaves out whatever earlier plays wrote.
        const uintmax_t from = output.Size();
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_TRUE(DiskAudioOutput::WaitFor([&] { return !source.IsPlaying(); }));
        // Gives the last mixed samples time to reach the file before the peak is read.
        EXPECT_TRUE(output.Settle());
        return output.PeakFrom(from);
    }

    DiskAudioOutput output;  // before the service: the device reads it when it opens
    testing_support::TempFolder sounds;
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, AClipHasItsFilesLengthPlaysToItsEndAndIsHeard) {
    const platform::AudioClipPtr clip = audio->LoadClip("short");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "short");
    EXPECT_NEAR(clip->Length(), 0.1, 0.001);

    std::unique_ptr<IAudioSource> source = Source("short");
    // Volume 1 leaves the tone at amplitude 0.5, about 16383, and the 2 % tolerance allows some
    // 327 either way.
    EXPECT_NEAR(PlayToEnd(*source), HALF_SCALE, HALF_SCALE * 0.02);
    // Played again, it is heard again.
    EXPECT_GT(PlayToEnd(*source), HALF_SCALE / 2);
}

TEST_F(SdlAudioTest, StoppingOrDestroyingASourceSilencesItAtOnce) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "stopped");
        std::unique_ptr<IAudioSource> source = Source("long");
        source->Play();
        ASSERT_TRUE(output.Settle());
        EXPECT_GT(output.PeakFrom(0), 0);
        if (destroy) {
            source.reset();
        } else {
            source->Stop();
            EXPECT_FALSE(source->IsPlaying());
        }
        ASSERT_TRUE(output.Settle());  // what was mixed before the stop
        // Only output from here on must be silent; an earlier offset would catch the tone that
        // played before the stop.
        const uintmax_t after = output.Size();
        ASSERT_TRUE(output.WaitBuffers(4));
        EXPECT_EQ(output.PeakFrom(after), 0);
    }
}

TEST_F(SdlAudioTest, ALoopingSourceKeepsPlayingPastItsClipUntilStopped) {
    std::unique_ptr<IAudioSource> music = Source("short", 1, true);
    music->Play();
    // Ten lengths of the clip later (a 0.1 s clip is 2205 frames of 4 bytes).
    ASSERT_TRUE(output.WaitBuffers(10 * 2205 * 4 / 2048));
    EXPECT_TRUE(music->IsPlaying());
    // The wait above came to 88200 / 2048 = 43 buffers. A new offset makes the peak prove sound
    // after those repeats and not just in the first pass.
    const uintmax_t late = output.Size();
    ASSERT_TRUE(output.WaitBuffers(6));
    EXPECT_GT(output.PeakFrom(late), HALF_SCALE / 2);
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(SdlAudioTest, TheOutputFollowsTheSourcesVolumeAndZeroIsSilence) {
    struct Case {
        float volume;
        int peak;
    };
    // Volume scales the peak linearly, so 0.25 gives 16383 / 4 = 4095. Values outside 0 to 1 act
    // as the nearer end: -1 is silent and 3 is no louder than 1.
    const Case cases[] = {
        {1.0f, HALF_SCALE}, {0.5f, HALF_SCALE / 2}, {0.25f, HALF_SCALE / 4}, {0.0f, 0},
        {-1.0f, 0},         {3.0f, HALF_SCALE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        std::unique_ptr<IAudioSource> source = Source("short", c.volume);
        EXPECT_NEAR(PlayToEnd(*source), c.peak, HALF_SCALE * 0.02);
    }
}

TEST_F(SdlAudioTest, AVolumeChangeReachesASourceAlreadyPlaying) {
    std::unique_ptr<IAudioSource> source = Source("long");
    source->Play();
    ASSERT_TRUE(output.Settle());
    source->SetVolume(0);  // the mute of the settings fades to zero
    ASSERT_TRUE(output.Settle());
    const uintmax_t muted = output.Size();
    ASSERT_TRUE(output.WaitBuffers(4));
    EXPECT_EQ(output.PeakFrom(muted), 0);
    EXPECT_TRUE(source->IsPlaying());  // muted music still runs, to come back on unmute

    // There is no second Play: the running source must take up the new volume by itself.
    source->SetVolume(0.5f);
    ASSERT_TRUE(output.Settle());
    const uintmax_t back = output.Size();
    ASSERT_TRUE(output.WaitBuffers(4));
    EXPECT_NEAR(output.PeakFrom(back), HALF_SCALE / 2, HALF_SCALE * 0.02);
}

TEST_F(SdlAudioTest, AnUnknownClipIsLoggedOnceAndPlaysNothing) {
    engine::LogCapture log;
    EXPECT_EQ(audio->LoadClip("missing"), nullptr);
    std::unique_ptr<IAudioSource> source = audio->CreateSource();
    // A clip made elsewhere under a name with no file.
    source->SetClip(std::make_shared<const AudioClip>("missing", 1.0));
    for (int i = 0; i < 3; ++i) {
        source->Play();
        EXPECT_FALSE(source->IsPlaying());
    }
    EXPECT_EQ(audio->LoadClip("missing"), nullptr);
    ASSERT_TRUE(output.WaitBuffers(3));
    EXPECT_EQ(output.PeakFrom(0), 0);

    // Two failed loads and three plays share this one entry, because the warning is given once for
    // the name and not per attempt.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Entries()[0].text.find("missing"), std::string::npos);
    // A source without a clip plays nothing and logs nothing.
    std::unique_ptr<IAudioSource> empty = audio->CreateSource();
    empty->Play();
    EXPECT_FALSE(empty->IsPlaying());
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(SdlAudioTest, ManySourcesPlayAtOnceAndAFinishedOneLeavesItsChannelToOthers) {
    std::vector<std::unique_ptr<IAudioSource>> sources;
    // Forty sources at volume 0.01 add up to 0.4 of a single full-volume one, so they can overlap
    // without clipping the mix.
    for (int i = 0; i < 40; ++i) {
        sources.push_back(Source("long", 0.01f));
        sources.back()->Play();
    }
    for (const auto& source : sources) {
        EXPECT_TRUE(source->IsPlaying());
    }
    sources.clear();

    std::unique_ptr<IAudioSource> first = Source("short");
    PlayToEnd(*first);
    std::unique_ptr<IAudioSource> second = Source("long");
    second->Play();
    // The finished source may have had the channel the second one now plays on.
    EXPECT_FALSE(first->IsPlaying());
    // Calls on the finished source must not reach the second one, even if both have used the same
    // channel; the peak at the end shows that the second kept its volume.
    first->Stop();
    first->SetVolume(0);
    EXPECT_TRUE(second->IsPlaying());
    const uintmax_t from = output.Size();
    ASSERT_TRUE(output.WaitBuffers(4));
    EXPECT_GT(output.PeakFrom(from), HALF_SCALE / 2);
}

TEST_F(SdlAudioTest, ADelayedStartWaitsForTheEnginesClock) {
    // With a manual clock, time moves only through Advance, so the real time spent waiting for
    // buffers does not count towards the delay.
    engine::Engine core(engine::ClockKind::Manual);
    std::unique_ptr<IAudioSource> source = Source("long");
    source->PlayDelayed(0.5);
    EXPECT_TRUE(source->IsPlaying());  // waiting counts as playing
    ASSERT_TRUE(output.WaitBuffers(4));
    core.Advance(0.4);
    ASSERT_TRUE(output.Settle());
    EXPECT_EQ(output.PeakFrom(0), 0);

    core.Advance(0.1);
    ASSERT_TRUE(output.WaitBuffers(4));
    EXPECT_GT(output.PeakFrom(0), HALF_SCALE / 2);

    // Stopped while waiting, it never starts.
    source->Stop();
    std::unique_ptr<IAudioSource> cancelled = Source("long");
    cancelled->PlayDelayed(0.2);
    cancelled->Stop();
    EXPECT_FALSE(cancelled->IsPlaying());
    // The first source was playing until just now; its tail has to be written before the offset is
    // taken, or it would pass for sound from the cancelled one.
    ASSERT_TRUE(output.Settle());
    const uintmax_t from = output.Size();
    // Goes well past the 0.2 delay, so a start that was not cancelled would be heard.
    core.Advance(0.5);
    ASSERT_TRUE(output.WaitBuffers(4));
    EXPECT_EQ(output.PeakFrom(from), 0);
}

TEST(SdlAudioOpenTest, WithoutASoundDeviceOpeningIsAOneLineErrorNamingHeadless) {
    engine::Log::SetEcho(false);
    // Two ways to fail: a driver name SDL does not know, and a known driver whose device cannot
    // open.
    const char* drivers[] = {"no-such-driver", "disk"};
    for (const char* driver : drivers) {
        SCOPED_TRACE(driver);
        setenv("SDL_AUDIODRIVER", driver, 1);
        // The disk driver with an output it cannot write is a device that does not open.
        setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/output.raw", 1);
        SdlAudio::Opened opened = SdlAudio::Open();
        EXPECT_EQ(opened.audio, nullptr);
        EXPECT_NE(opened.error.find("--headless"), std::string::npos) << opened.error;
        EXPECT_EQ(opened.error.find('\n'), std::string::npos) << opened.error;

        const std::optional<std::string> error = SdlAudio::Install();
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, opened.error);
        // The app keeps its headless audio.
        EXPECT_NE(dynamic_cast<platform::HeadlessAudio*>(&platform::Services::Audio()), nullptr);
    }
    // The environment belongs to the whole process, so later tests would otherwise inherit the
    // failing driver.
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    platform::Services::Reset();
    engine::Log::SetEcho(true);
}

TEST(SdlAudioOpenTest, InstallingMakesItTheAppsAudio) {
    DiskAudioOutput output;
    ASSERT_EQ(SdlAudio::Install(), std::nullopt);
    EXPECT_NE(dynamic_cast<SdlAudio*>(&platform::Services::Audio()), nullptr);
    platform::Services::Reset();
}

}  // namespace
