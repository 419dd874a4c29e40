#include "foundation/StatwiseHelper.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"

namespace {

struct CountingAnalytics final : platform::IAnalytics {
    explicit CountingAnalytics(int& calls) : calls(calls) {}
    void Initialize() override { ++calls; }
    // Refers to the fixture's counter, so the count can be read although Services owns this
    // object.
    int& calls;
};

class StatwiseHelperTest : public testing::Test {
protected:
    StatwiseHelperTest() {
        engine::Log::SetEcho(false);
        platform::Services::SetAnalytics(std::make_unique<CountingAnalytics>(calls));
    }
    ~StatwiseHelperTest() override {
        // Runs before the members are destroyed, so the service goes while the counter it refers
        // to still exists.
        platform::Services::Reset();
        engine::Log::SetEcho(true);
    }

    int calls = 0;
    engine::Engine core;
};

TEST_F(StatwiseHelperTest, StartsAnalyticsOnceAfterOneSecond) {
    engine::CreateObject("Statwise").AddComponent<krvo::StatwiseHelper>();
    core.Advance(0.95);
    EXPECT_EQ(calls, 0);
    // 0.95 s plus 0.1 s is 1.05 s, just past the mark.
    core.Advance(0.1);
    EXPECT_EQ(calls, 1);
    core.Advance(5);
    EXPECT_EQ(calls, 1);
    // The waiting routine has ended too, rather than idling on after the start.
    EXPECT_EQ(core.RoutineCount(), 0u);
}

TEST_F(StatwiseHelperTest, TheSecondCountsFromTheFirstFrameInGameTime) {
    core.Advance(3);  // time passed before the helper exists does not count
    engine::CreateObject("Statwise").AddComponent<krvo::StatwiseHelper>();
    engine::Time::SetTimeScale(0.5f);
    // A helper that counted real time would already have started analytics within this loop.
    for (int frame = 0; frame < 90; ++frame) {
        core.Step(1.0 / 60);  // 1.5 s of real time, 0.75 s of game time
    }
    EXPECT_EQ(calls, 0);
    core.Advance(0.3);
    EXPECT_EQ(calls, 1);
}

// Destroying the object and merely deactivating it must both cancel the wait, leaving no routine
// behind.
TEST_F(StatwiseHelperTest, HelperGoneBeforeTheSecondStartsNothing) {
    engine::SceneObject& destroyed = engine::CreateObject("Destroyed");
    destroyed.AddComponent<krvo::StatwiseHelper>();
    engine::SceneObject& deactivated = engine::CreateObject("Deactivated");
    deactivated.AddComponent<krvo::StatwiseHelper>();
    core.Advance(0.5);
    engine::Destroy(destroyed);
    deactivated.SetActive(false);
    core.Advance(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(core.RoutineCount(), 0u);
}

TEST_F(StatwiseHelperTest, LocalAnalyticsLogsItsStart) {
    // Drops the counting service so that the default local one handles the start and logs it.
    platform::Services::Reset();
    engine::LogCapture log;
    engine::CreateObject("Statwise").AddComponent<krvo::StatwiseHelper>();
    core.Advance(1.1);
    EXPECT_EQ(log.Count("Analytics started"), 1u);
}

}  // namespace
