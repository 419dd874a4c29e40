/*
 * Tests the daily wheel's countdown and its spin over the backend's HTTP port. A test writes the
 * wheel's row straight into the database, loads it through the manager, and then steps the engine
 * to let the countdown run. An answer with code 200 updates the held state, apart from a spin
 * result, which counts only once accepted; other codes leave the state and the countdown alone.
 */
#include "backend/DailyWheelManager.h"

#include <gtest/gtest.h>

#include "DataServiceTestSupport.h"

namespace {

using namespace backendtest;
using krvo::DailyWheel;
using krvo::DailyWheelManager;
using krvo::ServiceResponse;

class DailyWheelManagerTest : public SignedInTest {
protected:
    void SetUp() override {
        SignedInTest::SetUp();
        // Has to follow the base set-up, which provides the server whose port is read here.
        krvo::WebserviceManager::SetRestfulHost("127.0.0.1", *server->HttpPort());
    }

    DailyWheelManager& Wheel() { return DailyWheelManager::Instance(); }

    // The backend's wheel for me: tokens and the wait until the next free one.
    void SetWheel(int64_t tokens, int64_t remainMs, std::optional<int64_t> pending = {}) {
        auto& db = server->Store().Db();
        devserver::Statement s(db,
                               "INSERT OR REPLACE INTO daily_wheel (account_id, tokens, "
                               "next_free_at, chip_result, pending) VALUES (?1, ?2, ?3, 0, ?4)");
        // The wait is stored as a point in time counted from the fixed test time. Stepping frames
        // does not move that time for the backend, so a later SetWheel with 2000 is again loaded
        // as 2000.
        s.Bind(1, myId).Bind(2, tokens).Bind(3, TEST_NOW_MS + remainMs);
        if (pending)
            s.Bind(4, *pending);
        else
            s.BindNull(4);
        s.Run();
    }

    int32_t Load() {
        std::optional<int32_t> code;
        Wheel().GetDailyWheel([&](const ServiceResponse<DailyWheel>& r) { code = r.Code; });
        EXPECT_TRUE(Pump([&] { return code.has_value(); }));
        // A missing answer gives -1, which no check for 200 can take for success.
        return code.value_or(-1);
    }

    void Second() {
        // Four quarter steps make exactly one second, as 0.25 has no rounding error in binary.
        for (int i = 0; i < 4; ++i)
            engineLoop->Step(0.25);
    }
};

TEST_F(DailyWheelManagerTest, TheFreeTokenCountdownRunsInWholeSeconds) {
    struct Case {
        int64_t remainMs;
        std::vector<int64_t> shown;  // remainTimeFreeToken at once and after each second
        int freeAtOnce;
    };
    // 2500 loses its half second and shows 2000, 1000, 0, with the token event at 0. 999 still
    // counts as a full second, while 998 is treated as ready: the event comes with the load and
    // the value stays as received.
    const Case cases[] = {
        {2500, {2000, 1000, 0}, 0},
        {999, {1000, 0}, 0},
        {998, {998}, 1},
        {0, {0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remainMs);
        int free = 0;
        auto subscription = Wheel().FreeTokenHandler.Add([&] { ++free; });
        SetWheel(1, c.remainMs);
        ASSERT_EQ(Load(), 200);
        EXPECT_EQ(free, c.freeAtOnce);
        std::vector<int64_t> shown{Wheel().DailyWheelData->remainTimeFreeToken};
        // Starts at 1 because the value right after the load is already in the list.
        for (size_t i = 1; i < c.shown.size(); ++i) {
            Second();
            shown.push_back(Wheel().DailyWheelData->remainTimeFreeToken);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(free, 1);
        Second();
        EXPECT_EQ(free, 1) << "no further token event";
        // The handler outlives this pass of the loop and refers to its local counter, so it has to
        // go before the next case.
        Wheel().FreeTokenHandler.Remove(subscription);
    }
}

TEST_F(DailyWheelManagerTest, ANewStateRestartsTheCountdown) {
    SetWheel(1, 5000);
    ASSERT_EQ(Load(), 200);
    Second();
    EXPECT_EQ(Wheel().DailyWheelData->remainTimeFreeToken, 4000);
    SetWheel(1, 2000);
    ASSERT_EQ(Load(), 200);
    EXPECT_EQ(Wheel().DailyWheelData->remainTimeFreeToken, 2000);
    Second();
    // If the old countdown still ran beside the new one, this second would be taken off twice and
    // give 0.
    EXPECT_EQ(Wheel().DailyWheelData->remainTimeFreeToken, 1000);
}

TEST_F(DailyWheelManagerTest, AnAnswerOtherThan200ChangesNothing) {
    SetWheel(0, 3000);
    ASSERT_EQ(Load(), 200);
    int loads = 0;
    Wheel().LoadDailyWheelHandler.Add([&] { ++loads; });
    std::optional<ServiceResponse<DailyWheel>> answer;
    // The free token is 3000 ms away, so the backend refuses with 409.
    Wheel().GetFreeToken([&](const auto& r) { answer = r; });  // not ready yet
    ASSERT_TRUE(Pump([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->Code, 409);
    EXPECT_FALSE(answer->Data.has_value());
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(Wheel().DailyWheelData->remainTimeFreeToken, 3000);
    Second();
    EXPECT_EQ(Wheel().DailyWheelData->remainTimeFreeToken, 2000) << "the countdown goes on";
}

TEST_F(DailyWheelManagerTest, ASpinIsAskedThenAcceptedAndPaysOnce) {
    SetWheel(1, 60000);
    ASSERT_EQ(Load(), 200);
    std::optional<ServiceResponse<krvo::DailyWheelResult>> result;
    Wheel().GetResult([&](const auto& r) { result = r; });
    ASSERT_TRUE(Pump([&] { return result.has_value(); }));
    ASSERT_EQ(result->Code, 200);
    EXPECT_EQ(Wheel().DailyWheelData->chipResult, 0) << "the result alone changes no state";
    // Read after the spin was asked for, so the difference is what accepting it pays.
    int64_t before = MyChips();

    std::optional<int32_t> accepted;
    Wheel().Accept([&](const auto& r) { accepted = r.Code; });
    ASSERT_TRUE(Pump([&] { return accepted.has_value(); }));
    EXPECT_EQ(*accepted, 200);
    EXPECT_EQ(Wheel().DailyWheelData->chipResult, result->Data->chipResult);
    EXPECT_EQ(MyChips(), before + result->Data->chipResult);

    // Cleared so that the wait sees the second answer and not the 200 still held from the first.
    accepted.reset();
    Wheel().Accept([&](const auto& r) { accepted = r.Code; });
    ASSERT_TRUE(Pump([&] { return accepted.has_value(); }));
    // The spin was used up by the first accept, so a repeat is refused and the chips stay as they
    // were.
    EXPECT_EQ(*accepted, 409);
    EXPECT_EQ(MyChips(), before + result->Data->chipResult);
}

}  // namespace
