// The game's sound list on the sound device: the build's own clips, at the volumes and mutes of
// the sound and music settings.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "../platform/services/DiskAudioOutput.h"
#include "StorageFixture.h"
#include "foundation/AudioItem.h"
#include "foundation/GameSound.h"
#include "foundation/KRVO_GameSound.h"
#include "foundation/Sound2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/SdlAudio.h"
#include "platform/services/Services.h"

namespace {

using krvo::GameSound;
using krvo::KRVL_GameSoundId;
using krvo::KRVO_GameSound;
using testing_support::DiskAudioOutput;

// The build's clips peak at 0.8 of full scale; the settings' "on" is half volume.
constexpr int HEARD_AT_HALF = 13107;

class GameSoundDeviceTest : public testing_support::StorageFixture {
protected:
    GameSoundDeviceTest() {
        engine::Log::SetEcho(false);
        startLog.emplace();
        if (std::optional<std::string> error = platform::SdlAudio::Install()) {
            throw std::runtime_error(*error);
        }
        core.emplace(engine::ClockKind::Manual);
        engine::SceneObject& object = engine::CreateObject("GameSound");
        sound = &object.AddComponent<KRVO_GameSound>();
    }
    ~GameSoundDeviceTest() override {
        core.reset();
        platform::Services::Reset();
        engine::Log::SetEcho(true);
    }

    // The loudest sample from now until a few buffers after the game time passed.
    int PeakOver(double seconds) {
        const uintmax_t from = output.Size();
        core->Advance(seconds);
        EXPECT_TRUE(output.WaitBuffers(8));
        return output.PeakFrom(from);
    }

    std::optional<engine::LogCapture> startLog;
    DiskAudioOutput output;
    std::optional<engine::Engine> core;
    KRVO_GameSound* sound = nullptr;
};

TEST_F(GameSoundDeviceTest, EverySoundTheGameCanAskForHasOneOfTheBuildsClips) {
    GameSound::SetSoundVolume(false);
    GameSound::SetMusicVolume(false);
    const int last = static_cast<int>(KRVL_GameSoundId::baucua_shimp_3);
    for (int id = 1; id <= last; ++id) {
        KRVO_GameSound::Play(static_cast<KRVL_GameSoundId>(id));
    }
    const std::vector<krvo::AudioItem*> items = krvo::Sound2D::Instance()->Playing();
    ASSERT_EQ(items.size(), static_cast<size_t>(last));
    for (const krvo::AudioItem* item : items) {
        SCOPED_TRACE(item->SoundId());
        const platform::AudioClipPtr& clip = item->AudioData()->Clip();
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Length(), 0.02);
    }
    EXPECT_EQ(startLog->Entries().size(), 0u);  // no clip was missing
}

TEST_F(GameSoundDeviceTest, EffectsAreHeardAtTheSoundSettingAndNotAtAllWhenOff) {
    GameSound::SetSoundVolume(false);
    KRVO_GameSound::Play(KRVL_GameSoundId::Click);
    EXPECT_EQ(PeakOver(0.3), 0);

    GameSound::SetSoundVolume(true);
    KRVO_GameSound::Play(KRVL_GameSoundId::Click);
    EXPECT_NEAR(PeakOver(0.3), HEARD_AT_HALF, HEARD_AT_HALF * 0.03);
}

TEST_F(GameSoundDeviceTest, TheMusicLoopsAtTheMusicSettingAndIsSilentButRunningWhenOff) {
    const double length = sound->_backgroundIngame->Length();
    KRVO_GameSound::Play(KRVL_GameSoundId::InGameBackground, 0, true);
    EXPECT_GT(PeakOver(0.6), 0);  // faded in

    GameSound::SetMusicVolume(false);
    core->Advance(0.6);  // faded out
    ASSERT_TRUE(output.Settle());
    EXPECT_EQ(PeakOver(0.1), 0);

    // Back on, past the end of the phrase: it loops on.
    GameSound::SetMusicVolume(true);
    core->Advance(0.6);
    ASSERT_TRUE(output.WaitBuffers(static_cast<int>(length * 22050 * 4 / 2048) + 2));
    EXPECT_GT(PeakOver(0.1), HEARD_AT_HALF / 4);
    EXPECT_EQ(GameSound::GetMusicVolume(), true);
}

}  // namespace
