/*
 * Runs the game's sound code on a manual clock against a headless audio service, so fades, delays
 * and clip ends can be checked at chosen moments. The fixture installs the service, starts the
 * engine and keeps a plain pointer to the service for counting sources. A typical test places the
 * game's sound object, starts sounds by id, moves the clock with Step or Advance, then reads the
 * player's list and the sources behind its items. Volumes live in the preference store of the base
 * fixture, so they outlast an engine but not a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StorageFixture.h"
#include "foundation/AudioItem.h"
#include "foundation/ControlMusicButton.h"
#include "foundation/ControlSoundButton.h"
#include "foundation/GameSound.h"
#include "foundation/KRVO_GameSound.h"
#include "foundation/Sound2D.h"
#include "foundation/Sound2DSetting.h"
#include "foundation/SoundEffect.h"
#include "foundation/StorageManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/services/Services.h"

namespace {

using krvo::AudioItem;
using krvo::KRVL_GameSoundId;
using krvo::KRVO_GameSound;
using krvo::Sound2D;
using platform::AudioClip;
using platform::AudioClipPtr;
using platform::HeadlessAudio;

// The name is what tests compare to tell which clip was played, and the length decides when a clip
// that isn't kept going ends.
AudioClipPtr Clip(const std::string& name, double seconds = 1.0) {
    return std::make_shared<const AudioClip>(name, seconds);
}

class SoundTest : public testing_support::StorageFixture {
protected:
    SoundTest() {
        // Log echo is process-wide, so the destructor turns it on again for the tests that follow.
        engine::Log::SetEcho(false);
        auto audio = std::make_unique<HeadlessAudio>();
        // The plain pointer is taken before the move because Services becomes the owner; it's
        // valid until Services::Reset in the destructor.
        _audio = audio.get();
        platform::Services::SetAudio(std::move(audio));
        // The engine starts last, when the store files and the audio service are in place. It sits
        // in an optional so that a test can end it and start another.
        core.emplace(engine::ClockKind::Manual);
    }
    ~SoundTest() override {
        // Takes down in the reverse order of the constructor: the engine ends while the audio
        // service still exists, and only then is the service dropped.
        core.reset();
        platform::Services::Reset();
        engine::Log::SetEcho(true);
    }

    // The game's sound object as a scene builds it: every clip named after its field.
    KRVO_GameSound& PlaceGameSound() {
        // Only these six clips are set, so an id such as TakeCard has none. The 60 s background
        // clip is longer than any stretch of time these tests run through.
        engine::Resources::Register("Test/GameSound", [](engine::SceneObject& root) {
            auto& sound = root.AddComponent<KRVO_GameSound>();
            sound._chip = Clip("_chip", 0.4);
            sound._win = Clip("_win");
            sound._dealCard = Clip("_dealCard");
            sound._popup = Clip("_popup");
            sound._baucua_beting = Clip("_baucua_beting");
            sound._backgroundIngame = Clip("_backgroundIngame", 60);
        });
        // Tests that use this helper never call Sound2D::Init: placing the object is enough to
        // have a player.
        engine::SceneObject& object =
            engine::Instantiate(*engine::Resources::Load("Test/GameSound"));
        return *object.GetComponent<KRVO_GameSound>();
    }

    // Drops the null entries that the player's list can hold, leaving items in the order they were
    // started. Tests that care about the list itself being cleaned up ask Playing() instead.
    std::vector<AudioItem*> Live() const {
        std::vector<AudioItem*> live;
        for (AudioItem* item : Sound2D::Instance()->Playing()) {
            if (item) {
                live.push_back(item);
            }
        }
        return live;
    }
    static const HeadlessAudio::Source& SourceOf(const AudioItem& item) {
        // The cast is unchecked and relies on the fixture having installed HeadlessAudio. The
        // reference is good only as long as the item keeps its source.
        return static_cast<const HeadlessAudio::Source&>(*item.AudioData());
    }
    size_t Audible() const {
        size_t audible = 0;
        for (const platform::IAudioSource* source : _audio->Sources()) {
            // The bool adds 1 for each audible source and 0 for the others.
            audible += static_cast<const HeadlessAudio::Source*>(source)->IsAudible();
        }
        return audible;
    }

    HeadlessAudio* _audio = nullptr;
    std::optional<engine::Engine> core;
};

TEST_F(SoundTest, FreshInstallHasBothVolumesAtHalfAndBothTogglesOn) {
    krvo::Sound2D::Init();
    EXPECT_FLOAT_EQ(Sound2D::MusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Sound2D::SoundVolume(), 0.5f);
    EXPECT_TRUE(krvo::GameSound::GetMusicVolume());
    EXPECT_TRUE(krvo::GameSound::GetSoundVolume());
}

// Without Init or a placed sound object there is no player. The four commands and the two volume
// reads each log one line, which makes the six expected below, and the reads give 0 rather than
// the stored or default volume.
TEST_F(SoundTest, EveryCallBeforeThePlayerExistsOnlyLogs) {
    engine::LogCapture log;
    Sound2D::Play("Chip");
    Sound2D::Stop("Chip");
    Sound2D::StopAll();
    Sound2D::SetMusicVolume(0.2f);
    EXPECT_EQ(Sound2D::MusicVolume(), 0.0f);
    EXPECT_EQ(Sound2D::SoundVolume(), 0.0f);
    EXPECT_EQ(log.Count("Instance is null SoundManager"), 6u);
    EXPECT_TRUE(_audio->Sources().empty());
}

// One volume request: the value passed in, the value that remains after clamping to 0 to 0.5, and
// whether the on/off view of it reads as on. For example 0.8 is kept as 0.5 and is on, while -1 is
// kept as 0 and is off.
struct VolumeCase {
    float given;
    float kept;
    bool toggleOn;
};

TEST_F(SoundTest, VolumesAreClampedToHalfAndSurviveARestart) {
    const VolumeCase cases[] = {{0.8f, 0.5f, true},
                                {0.5f, 0.5f, true},
                                {0.3f, 0.3f, true},
                                {0.0f, 0.0f, false},
                                {-1.0f, 0.0f, false}};
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.given);
        // Each case gets its own engine, and so a new player, while the value saved by the case
        // before is still in the store.
        core.reset();
        core.emplace(engine::ClockKind::Manual);
        Sound2D::Init();
        Sound2D::SetMusicVolume(c.given);
        Sound2D::SetSoundVolume(c.given);
        EXPECT_FLOAT_EQ(Sound2D::MusicVolume(), c.kept);
        EXPECT_EQ(krvo::GameSound::GetMusicVolume(), c.toggleOn);

        // The engine ends before the stores are reopened, so the volumes read afterwards can only
        // have come from the files.
        core.reset();
        Restart();
        core.emplace(engine::ClockKind::Manual);
        Sound2D::Init();
        EXPECT_FLOAT_EQ(Sound2D::MusicVolume(), c.kept);
        EXPECT_FLOAT_EQ(Sound2D::SoundVolume(), c.kept);
    }
}

// A second request for music that is already in the list is ignored, whether the first one is
// sounding or still waiting.
TEST_F(SoundTest, BackgroundMusicIsNeverStartedTwice) {
    PlaceGameSound();
    KRVO_GameSound::Play(KRVL_GameSoundId::InGameBackground, 0, true);
    KRVO_GameSound::Play(KRVL_GameSoundId::InGameBackground, 0, true);
    core->Step();
    EXPECT_EQ(Live().size(), 1u);
    // Also while the first one waits for its delayed start.
    KRVO_GameSound::Stop(KRVL_GameSoundId::InGameBackground);
    // A stopped item fades before it goes, so the clock has to run past the fade before the list
    // can be expected to be empty.
    core->Advance(1.0);
    ASSERT_TRUE(Live().empty());
    KRVO_GameSound::Play(KRVL_GameSoundId::InGameBackground, 2, true);
    core->Step();
    KRVO_GameSound::Play(KRVL_GameSoundId::InGameBackground, 0, true);
    core->Step();
    EXPECT_EQ(Live().size(), 1u);
    // Still inaudible: the second call, with no delay, neither added an item nor cut short the 2 s
    // wait of the first.
    EXPECT_EQ(Audible(), 0u);
}

// An item that is fading out after Stop must not count as already playing. If it did, the Play in
// the same frame would be ignored and the music would end for good.
TEST_F(SoundTest, MusicStoppedAndStartedAgainAtOnceStartsAgain) {
    PlaceGameSound();
    KRVO_GameSound::Play(KRVL_GameSoundId::InGameBackground, 0, true);
    core->Advance(1.0);
    KRVO_GameSound::Stop(KRVL_GameSoundId::InGameBackground);
    KRVO_GameSound::Play(KRVL_GameSoundId::InGameBackground, 0, true);
    core->Advance(1.0);
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_TRUE(Live()[0]->IsPlaying());
}

// The rule against duplicates holds for music only; quick repeats of an effect overlap.
TEST_F(SoundTest, TheSameEffectTwicePlaysTwoItemsTogether) {
    PlaceGameSound();
    KRVO_GameSound::Chip();
    KRVO_GameSound::Chip();
    core->Step();
    EXPECT_EQ(Live().size(), 2u);
    EXPECT_EQ(Audible(), 2u);
}

TEST_F(SoundTest, StopEndsOnlyTheNewestItemOfTheId) {
    PlaceGameSound();
    KRVO_GameSound::Play(KRVL_GameSoundId::Win, 0, true);
    core->Step();
    KRVO_GameSound::Play(KRVL_GameSoundId::Win, 0, true);
    core->Step();
    // The list is in starting order, so both[0] is the older item and both[1] the newer.
    const std::vector<AudioItem*> both = Live();
    ASSERT_EQ(both.size(), 2u);
    KRVO_GameSound::Stop(KRVL_GameSoundId::Win);
    EXPECT_FALSE(both[0]->IsDestroy());
    // Stop marks the item at once, although it stays in the list until its fade is over.
    EXPECT_TRUE(both[1]->IsDestroy());
    core->Advance(1.0);
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_EQ(Live()[0], both[0]);
    // A second stop reaches the older one.
    KRVO_GameSound::Stop(KRVL_GameSoundId::Win);
    core->Advance(1.0);
    EXPECT_TRUE(Live().empty());
    // An item takes its audio source with it, so none may remain at the service.
    EXPECT_TRUE(_audio->Sources().empty());
}

// These are quiet no-ops, unlike calls made with no player, which log. The capture starts after
// the object is placed so that only the three calls count.
TEST_F(SoundTest, StopOfAnIdWithNothingPlayingDoesNothing) {
    PlaceGameSound();
    engine::LogCapture log;
    KRVO_GameSound::Stop(KRVL_GameSoundId::Win);
    KRVO_GameSound::Play(KRVL_GameSoundId::TakeCard);  // no clip was set for it
    Sound2D::Play("no such sound");
    core->Step();
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SoundTest, MusicFadesInOverHalfASecondToTheMusicVolume) {
    PlaceGameSound();
    Sound2D::SetMusicVolume(0.4f);
    KRVO_GameSound::Play(KRVL_GameSoundId::InGameBackground, 0, true);
    // The item is in the list as soon as Play returns, before any frame has run.
    ASSERT_EQ(Live().size(), 1u);
    const HeadlessAudio::Source& source = SourceOf(*Live()[0]);
    EXPECT_EQ(source.Volume(), 0.0f);
    core->Advance(0.25);
    // Halfway through the fade only the bounds are checked, so the shape of the curve is left
    // open. At 0.55 s in total the fade is over and the volume must be exactly the one set.
    EXPECT_GT(source.Volume(), 0.0f);
    EXPECT_LT(source.Volume(), 0.4f);
    core->Advance(0.3);
    EXPECT_FLOAT_EQ(source.Volume(), 0.4f);
}

TEST_F(SoundTest, DelayedMusicStaysSilentWhenTheVolumeIsTurnedOffDuringItsDelay) {
    PlaceGameSound();
    KRVO_GameSound::Play(KRVL_GameSoundId::InGameBackground, 2, true);
    ASSERT_EQ(Live().size(), 1u);
    const HeadlessAudio::Source& source = SourceOf(*Live()[0]);
    // During its delay a source already reports that it is playing, but not that it is audible.
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.IsAudible());
    core->Advance(1.0);
    krvo::GameSound::SetMusicVolume(false);
    // Now 3 s in, the 2 s delay and the fade are both over. IsAudible tells that the start has
    // been reached and takes no account of volume, hence true at volume 0. The item must use the
    // volume in force when it starts, not the one from when Play was called.
    core->Advance(2.0);
    EXPECT_TRUE(source.IsAudible());
    EXPECT_EQ(source.Volume(), 0.0f);
}

// Turning effects off must leave music alone: item 0 is music and stays at 0.5, item 1 is an
// effect and goes to 0. Win's clip lasts 1 s but is still read after 1.6 s, which relies on the
// last argument of Play keeping it going.
TEST_F(SoundTest, VolumeChangesFadeTheSoundsAlreadyPlaying) {
    PlaceGameSound();
    KRVO_GameSound::Play(KRVL_GameSoundId::InGameBackground, 0, true);
    KRVO_GameSound::Play(KRVL_GameSoundId::Win, 0, true);
    core->Advance(1.0);
    krvo::GameSound::SetSoundVolume(false);
    const std::vector<AudioItem*> items = Live();
    ASSERT_EQ(items.size(), 2u);
    core->Advance(0.6);
    EXPECT_FLOAT_EQ(SourceOf(*items[0]).Volume(), 0.5f);
    EXPECT_EQ(SourceOf(*items[1]).Volume(), 0.0f);
}

TEST_F(SoundTest, StopAllFadesEveryItemOutAndEmptiesTheList) {
    PlaceGameSound();
    KRVO_GameSound::Play(KRVL_GameSoundId::InGameBackground, 0, true);
    KRVO_GameSound::Play(KRVL_GameSoundId::Win, 0, true);
    KRVO_GameSound::Play(KRVL_GameSoundId::Chip, 0, true);
    core->Advance(1.0);
    krvo::GameSound::StopAll();
    // Half of the half-second fade: each volume has left 0.5 but not yet reached 0.
    core->Advance(0.25);
    for (AudioItem* item : Live()) {
        EXPECT_GT(SourceOf(*item).Volume(), 0.0f);
        EXPECT_LT(SourceOf(*item).Volume(), 0.5f);
    }
    core->Advance(0.26);
    // The fade is over at 0.51 s, but entries are cleared by a walk spread over frames. Five
    // frames are enough for a list of three.
    for (int frame = 0; frame < 5; ++frame) {
        core->Step();
    }
    // Asks Playing() rather than Live(), so a leftover null entry would fail the test too.
    EXPECT_TRUE(Sound2D::Instance()->Playing().empty());
    EXPECT_TRUE(_audio->Sources().empty());
}

TEST_F(SoundTest, AFinishedClipLeavesTheListWithinListLengthPlusOneFrames) {
    PlaceGameSound();
    KRVO_GameSound::Chip();  // 0.4 s
    KRVO_GameSound::Play(KRVL_GameSoundId::InGameBackground, 0, true);
    KRVO_GameSound::Play(KRVL_GameSoundId::Win, 0, true);
    // Chip was started first, so it is entry 0. The Ref turns false once the item is destroyed,
    // where a plain pointer would dangle.
    const engine::Ref<AudioItem> chip(Live()[0]);
    core->Advance(0.4);
    // The clip has just ended; the walk over three entries reaches it within four frames.
    for (int frame = 0; frame < 4; ++frame) {
        core->Step();
    }
    const std::vector<AudioItem*> left = Sound2D::Instance()->Playing();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_NE(left[0], chip.Get());
    EXPECT_NE(left[1], chip.Get());
    // Leaving the list comes first and destruction later, so the item gets another 0.6 s before
    // the Ref is checked.
    core->Advance(0.6);
    EXPECT_FALSE(chip);
}

TEST_F(SoundTest, TheSoundListAssetIsRegisteredAtStart) {
    const AudioClipPtr bell = Clip("bell");
    // The list has to be registered before Init, which makes its entries playable by name.
    engine::Resources::Register(Sound2D::SETTING_RESOURCE, [bell](engine::SceneObject& root) {
        root.AddComponent<krvo::Sound2DSetting>().sounds = {
            {"bell", Sound2D::AudioType::SFX, bell}};
    });
    Sound2D::Init();
    Sound2D::Play("bell");
    ASSERT_EQ(Live().size(), 1u);
    // Compares the shared pointers, so it must be this very clip and not just one of the same
    // name.
    EXPECT_EQ(SourceOf(*Live()[0]).Clip(), bell);
}

// What playing an id should produce: the name of the item's object, the name of the clip used, and
// whether it counts as music. Three popup ids share one clip, so the clip alone can't identify the
// id.
struct RegisteredCase {
    KRVL_GameSoundId id;
    const char* objectName;
    const char* clip;
    bool music;
};

TEST_F(SoundTest, TheGameRegistersEachClipUnderItsIdName) {
    PlaceGameSound();
    const RegisteredCase cases[] = {
        {KRVL_GameSoundId::Chip, "Chip", "_chip", false},
        {KRVL_GameSoundId::Popup, "Popup", "_popup", false},
        {KRVL_GameSoundId::PopupOpen, "PopupOpen", "_popup", false},
        {KRVL_GameSoundId::PopupClose, "PopupClose", "_popup", false},
        {KRVL_GameSoundId::baucua_betting, "baucua_betting", "_baucua_beting", false},
        {KRVL_GameSoundId::InGameBackground, "InGameBackground", "_backgroundIngame", true},
    };
    for (const RegisteredCase& c : cases) {
        SCOPED_TRACE(c.objectName);
        KRVO_GameSound::Play(c.id, 0, true);
        // New items go to the end of the list, and no frame runs between cases, so the last entry
        // belongs to this case.
        AudioItem* item = Live().back();
        EXPECT_EQ(item->Object().Name(), c.objectName);
        EXPECT_EQ(SourceOf(*item).Clip()->Name(), c.clip);
        EXPECT_EQ(item->Type() == Sound2D::AudioType::Music, c.music);
    }
}

// A clip played directly has no registered name, so its instance number as decimal text serves as
// the id. Stop with the same clip arrives at the same id and finds the item.
TEST_F(SoundTest, AnUnregisteredClipPlaysUnderItsInstanceNumber) {
    Sound2D::Init();
    const AudioClipPtr clip = Clip("loose", 5);
    Sound2D::Play(clip, Sound2D::AudioType::SFX, true);
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_EQ(Live()[0]->SoundId(), std::to_string(clip->InstanceId()));
    Sound2D::Stop(clip);
    EXPECT_TRUE(Live()[0]->IsDestroy());
}

TEST_F(SoundTest, ASoundEffectPlaysEachTimeItsObjectIsShown) {
    Sound2D::Init();
    engine::SceneObject& object = engine::CreateObject("effect");
    // Inactive while the component is added, so that the sound is set before the object is first
    // shown.
    object.SetActive(false);
    object.AddComponent<krvo::SoundEffect>().SetSound(Clip("whoosh"));
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    // No time passes between the two showings, so the first item is still there beside the second.
    EXPECT_EQ(Live().size(), 2u);
}

TEST_F(SoundTest, TheTogglesTurnTheirVolumeOverAndShowTheState) {
    Sound2D::Init();
    engine::Resources::Register("Test/Toggles", [](engine::SceneObject& root) {
        auto& musicButton = engine::CreateObject("music", &root);
        auto& musicControl = musicButton.AddComponent<krvo::ControlMusicButton>();
        musicButton.AddComponent<engine::Button>();  // found by the control itself
        auto& off = engine::CreateObject("off", &musicButton);
        auto& on = engine::CreateObject("on", &musicButton);
        // The music control gets its two state objects but no button, the sound control a button
        // but no state objects; each must work with what it has.
        musicControl.SetDisableObject(&off);
        musicControl.SetEnableObject(&on);
        auto& soundButton = engine::CreateObject("sound", &root);
        auto& soundControl = soundButton.AddComponent<krvo::ControlSoundButton>();
        soundControl.SetButton(&soundButton.AddComponent<engine::Button>());
    });
    engine::SceneObject& root = engine::Instantiate(*engine::Resources::Load("Test/Toggles"));
    // Two frames let the controls start, find their button and show the stored state.
    core->Step();
    core->Step();
    engine::SceneObject* music = root.FindChild("music");
    EXPECT_TRUE(music->FindChild("on")->ActiveSelf());
    EXPECT_FALSE(music->FindChild("off")->ActiveSelf());

    music->GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_FALSE(krvo::GameSound::GetMusicVolume());
    EXPECT_FALSE(music->FindChild("on")->ActiveSelf());
    EXPECT_TRUE(music->FindChild("off")->ActiveSelf());
    // The fallback of -1 is outside the range a volume is kept in, so reading 0 proves that the
    // click saved it.
    EXPECT_FLOAT_EQ(krvo::StorageManager::LoadFloat(Sound2D::KEY_SAVE_MUSIC_VOLUME, -1), 0.0f);

    root.FindChild("sound")->GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_FALSE(krvo::GameSound::GetSoundVolume());
    // The second click has to bring the volume back from 0 to a value that reads as on.
    root.FindChild("sound")->GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_TRUE(krvo::GameSound::GetSoundVolume());
}

}  // namespace
