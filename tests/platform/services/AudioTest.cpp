/*
 * Checks the headless audio service by asking its sources for their state instead of listening to
 * output. A source gets a clip, is started, and is then queried after the engine's manual clock
 * has been advanced, so timing cases need no real waiting. Other tests cover volume limits, the
 * list of live sources and clip identity.
 */
#include "platform/services/Audio.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Error.h"
#include "platform/engine/Log.h"

namespace {

using platform::AudioClip;
using platform::HeadlessAudio;

struct PlayCase {
    const char* what;
    bool loop;
    double delay;
    // Seconds advanced after the play call, so the delay counts against it: with a delay of 2 and
    // a one-second clip, 2.5 is inside the clip and 3.1 is past its end at 3.
    double after;
    bool playing;
    bool audible;
};

TEST(HeadlessAudioTest, ASourceIsPlayingWhileDelayedLoopingOrWithinItsClip) {
    engine::Log::SetEcho(false);
    const PlayCase cases[] = {
        {"just started", false, 0, 0.1, true, true},
        {"clip over", false, 0, 1.05, false, false},
        {"looping past its clip", true, 0, 5.0, true, true},
        {"waiting for its delay", false, 2, 1.0, true, false},
        {"past its delay", false, 2, 2.5, true, true},
        {"clip over after its delay", false, 2, 3.1, false, false},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine core(engine::ClockKind::Manual);
        HeadlessAudio audio;
        auto source = audio.CreateSource();
        source->SetClip(std::make_shared<const AudioClip>("one second", 1.0));
        source->SetLoop(c.loop);
        source->PlayDelayed(c.delay);
        core.Advance(c.after);
        EXPECT_EQ(source->IsPlaying(), c.playing);
        // A source waiting for its delay counts as playing but is not audible, hence the two
        // checks. The cast relies on CreateSource returning the headless type, which has
        // IsAudible.
        EXPECT_EQ(static_cast<const HeadlessAudio::Source&>(*source).IsAudible(), c.audible);
    }
    // Failed EXPECT checks do not leave the function, so the echo is also restored after a failing
    // case.
    engine::Log::SetEcho(true);
}

TEST(HeadlessAudioTest, StoppedOrClipLessSourcesAreSilentAndVolumesAreClamped) {
    engine::Engine core(engine::ClockKind::Manual);
    HeadlessAudio audio;
    auto source = audio.CreateSource();
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "no clip";
    source->SetClip(std::make_shared<const AudioClip>("long", 60));
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    source->SetVolume(1.5f);
    EXPECT_EQ(source->Volume(), 1.0f);
    source->SetVolume(-0.5f);
    EXPECT_EQ(source->Volume(), 0.0f);
}

TEST(HeadlessAudioTest, TheAudioKnowsExactlyTheLiveSources) {
    HeadlessAudio audio;
    auto first = audio.CreateSource();
    auto second = audio.CreateSource();
    EXPECT_EQ(audio.Sources().size(), 2u);
    // The list does not keep sources alive: destroying one removes its entry. The audio is
    // declared before the sources and so outlives them.
    first.reset();
    ASSERT_EQ(audio.Sources().size(), 1u);
    EXPECT_EQ(audio.Sources()[0], second.get());
}

TEST(HeadlessAudioTest, ClipsHaveDistinctInstanceNumbersAndNoNegativeLength) {
    const AudioClip a("a", 1);
    const AudioClip b("a", 1);
    EXPECT_NE(a.InstanceId(), b.InstanceId());
    EXPECT_THROW(AudioClip("bad", -1), engine::Error);
}

}  // namespace
