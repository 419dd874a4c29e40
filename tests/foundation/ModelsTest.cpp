/*
 * Runs the settings models, the launch counter and the score modes against stored values, taking
 * the creation of a new model for the next launch of the app. The settings models read storage
 * when they are created, so a value from an earlier launch has to be saved before that. Some tests
 * delete a key behind a living model to tell its values in memory from those in storage. Tests of
 * a first launch rely on starting with empty storage.
 */
#include <gtest/gtest.h>

#include <vector>

#include "StorageFixture.h"
#include "foundation/GameMode.h"
#include "foundation/KRVO_Model.h"
#include "foundation/Model.h"
#include "foundation/StorageManager.h"
#include "platform/engine/Engine.h"

using krvo::GameMode;
using krvo::KRVO_Model;
using krvo::Model;
using krvo::StorageManager;

namespace {

class ModelsTest : public testing_support::StorageFixture {};

TEST_F(ModelsTest, FirstLaunchReadsFirstOpenAndStoresItFalse) {
    KRVO_Model model;
    EXPECT_TRUE(model.FisrtOpen());
    EXPECT_EQ(model.LoginType(), 0);
    EXPECT_FALSE(model.Rating());
    EXPECT_FALSE(model.ClickRating());
    EXPECT_FALSE(model.HasPolicy());
    EXPECT_FALSE(model.SaveEnergyMode());
    EXPECT_TRUE(StorageManager::Exist("FirstOpen"));
    // The default is the opposite of the expected value, so a missing key would fail here too. The
    // false was written when the first model was created.
    EXPECT_FALSE(StorageManager::LoadBool("FirstOpen", true));
    EXPECT_FALSE(KRVO_Model().FisrtOpen()) << "second launch";
}

TEST_F(ModelsTest, AStoredLoginTypeMeansNotTheFirstOpen) {
    StorageManager::Save("LoginType", 7);
    KRVO_Model model;
    EXPECT_FALSE(model.FisrtOpen());
    EXPECT_EQ(model.LoginType(), 7);
}

TEST_F(ModelsTest, TheSwitchesAreStoredOnlyWhenTheyChange) {
    KRVO_Model model;
    model.SetSaveEnergyMode(false);
    model.SetHasPolicy(false);
    EXPECT_FALSE(StorageManager::Exist("SaveEnergyMode"));
    EXPECT_FALSE(StorageManager::Exist("HasPolicy"));
    model.SetSaveEnergyMode(true);
    model.SetHasPolicy(true);
    EXPECT_TRUE(StorageManager::LoadBool("SaveEnergyMode"));
    EXPECT_TRUE(StorageManager::LoadBool("HasPolicy"));
    // A setter compares with the value in the model, not with storage, so it does not notice the
    // deleted key.
    StorageManager::Remove("HasPolicy");
    model.SetHasPolicy(true);
    EXPECT_FALSE(StorageManager::Exist("HasPolicy")) << "same value: nothing written";
}

TEST_F(ModelsTest, StoredSwitchesComeBackAndAreWrittenAgain) {
    StorageManager::Save("HasPolicy", true);
    StorageManager::Save("SaveEnergyMode", true);
    StorageManager::Save("RatingApp", true);
    KRVO_Model model;
    EXPECT_TRUE(model.HasPolicy());
    EXPECT_TRUE(model.SaveEnergyMode());
    EXPECT_TRUE(model.Rating());
}

TEST_F(ModelsTest, SettersStoreTheirKeys) {
    KRVO_Model model;
    model.SetLoginType(6);
    model.SetRatingApp();
    model.SetClickRatingApp();
    // The first model is still alive, so the values read here were stored by the setters and not
    // at its destruction.
    KRVO_Model again;
    EXPECT_EQ(again.LoginType(), 6);
    EXPECT_TRUE(again.Rating());
    EXPECT_TRUE(again.ClickRating());
    EXPECT_EQ(again.Version(), "");
    again.FixSetVersionOnAwake();
    EXPECT_EQ(again.Version(), KRVO_Model::APP_VERSION);
}

TEST_F(ModelsTest, ServerSettingsFromJson) {
    KRVO_Model model;
    EXPECT_FALSE(model.serverConfig);
    model.InitJson(R"({"service_url":"ws://h:1","realtime_ip":"1.2.3.4","realtime_port":9933,)"
                   R"("realtime_zone":"Z"})");
    ASSERT_TRUE(model.serverConfig);
    EXPECT_EQ(model.serverConfig->service_url, "ws://h:1");
    EXPECT_EQ(model.serverConfig->realtime_port, 9933);
    model.InitJson("not json");
    // Valid JSON, but the port is not a number. The earlier settings are kept whole: the absent
    // realtime_zone does not wipe "Z".
    model.InitJson(R"({"realtime_port":"x"})");
    EXPECT_EQ(model.serverConfig->realtime_zone, "Z")
        << "bad text leaves the settings as they were";
}

TEST_F(ModelsTest, EachModelCreationCountsALaunch) {
    EXPECT_EQ(Model().NumberPlayTime, 1);
    EXPECT_EQ(Model().NumberPlayTime, 2);
    EXPECT_EQ(StorageManager::LoadInt("Model_NumberPlayTime"), 2);
    Model model;
    EXPECT_TRUE(model.AllowShowRate);
    EXPECT_TRUE(model.AllowShowTutorial);
    EXPECT_TRUE(model.IsNotification);
    EXPECT_TRUE(model.AllowShare);
}

TEST_F(ModelsTest, TheRatingQuestionComesOnceFromTheThirdLaunch) {
    std::vector<bool> answers;
    for (int launch = 1; launch <= 5; ++launch) {
        // Creation raises the launch count, so the passes ask at 1 to 5. The first yes is
        // remembered in storage, hence the no at launches 4 and 5.
        Model model;
        answers.push_back(model.IsShowRate());
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(ModelsTest, SwitchesOfTheTemplateModelPersist) {
    {
        Model model;
        model.SetShowTutorial();
        model.SetNotification(false);
        model.SetShare();
    }
    Model model;
    EXPECT_FALSE(model.AllowShowTutorial);
    EXPECT_FALSE(model.IsNotification);
    EXPECT_FALSE(model.AllowShare);
    EXPECT_FALSE(StorageManager::LoadBool("Model_Share", true));
}

// A check with true moves the reference time even when it is refused. The checks come at 12, 17,
// 23 and 33.5 s: at 17 only 5 s have passed, at 23 only 6 s since the refusal, although 11 s since
// the last pass, and at 33.5 the gap is 10.5 s.
TEST_F(ModelsTest, InterstitialChecksCloserThanTenSecondsAreRefused) {
    engine::Engine engine;
    Model model;
    engine.Advance(12.0);
    EXPECT_TRUE(model.IsShowAds(true));
    engine.Advance(5.0);
    EXPECT_FALSE(model.IsShowAds(true));
    engine.Advance(6.0);
    EXPECT_FALSE(model.IsShowAds(true)) << "the refused check moved the reference time";
    engine.Advance(10.5);
    EXPECT_TRUE(model.IsShowAds(true));
    EXPECT_TRUE(model.IsShowAds(false)) << "other checks always pass";
    EXPECT_NEAR(model._timeShowAds, 33.5, 0.05);
}

class ScoredMode : public GameMode {
public:
    ScoredMode() : GameMode(1, "mode", "board") {}
    std::string KEY_BEST_SCORE() const override { return "mode_best"; }
};

TEST_F(ModelsTest, BestScoreIsStoredOnlyWhenBeaten) {
    StorageManager::Save("mode_best", 10);
    ScoredMode mode;
    std::vector<int32_t> scores;
    std::vector<int32_t> bests;
    mode.UpdateScoreHandler.Add([&](int32_t s) { scores.push_back(s); });
    mode.UpdateBestScoreHandler.Add([&](int32_t s) { bests.push_back(s); });
    EXPECT_EQ(mode.BestScore(), 10);
    // The best now lives in memory: with the key deleted, 10 still does not count as beaten, while
    // 11 does and is stored.
    StorageManager::Remove("mode_best");
    mode.AddScore(10);
    EXPECT_TRUE(bests.empty()) << "equal to the best is not a new best";
    EXPECT_FALSE(StorageManager::Exist("mode_best"));
    mode.AddScore(1);
    EXPECT_EQ(bests, std::vector<int32_t>{11});
    EXPECT_EQ(StorageManager::LoadInt("mode_best"), 11);
    mode.ResetScore();
    EXPECT_EQ(scores, (std::vector<int32_t>{10, 11, 0}));
    EXPECT_EQ(ScoredMode().BestScore(), 11);
}

TEST_F(ModelsTest, AnAbsurdScoreSaturatesInsteadOfOverflowing) {
    ScoredMode mode;
    mode.AddScore(INT32_MAX);
    // INT32_MAX twice would overflow a signed 32-bit sum, which is undefined behaviour; the score
    // stays at 2147483647.
    mode.AddScore(INT32_MAX);
    EXPECT_EQ(mode.Score, INT32_MAX);
}

TEST_F(ModelsTest, TheBaseModeStoresNothing) {
    GameMode mode(1, "base", "");
    mode.AddScore(5);
    // The best is still tracked in memory.
    EXPECT_EQ(mode.BestScore(), 5);
    EXPECT_FALSE(StorageManager::Exist(""));
}

}  // namespace
