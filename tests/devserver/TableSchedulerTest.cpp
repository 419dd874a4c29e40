// The card tables' scheduler on a stepped clock: time order, the order of equal times, cancels,
// and work scheduled by work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/realtime/TableScheduler.h"

namespace {

using devserver::SteppedClock;
using devserver::TableScheduler;

TEST(TableScheduler, RunsWhatIsDueInTimeOrderAndForgetsCancelledWork) {
    SteppedClock clock;
    // Time reaches the scheduler through this callback alone, so nothing new falls due until the
    // test advances the clock.
    TableScheduler scheduler([&] { return clock.NowMs(); });
    std::vector<std::string> ran;
    scheduler.After(20, [&] { ran.push_back("b20"); });
    scheduler.After(10, [&] { ran.push_back("a10"); });
    const auto cancelled = scheduler.After(15, [&] { ran.push_back("cancelled"); });
    scheduler.After(20, [&] { ran.push_back("c20"); });
    // A negative delay counts as already due: it runs in the first RunDue, before the clock has
    // moved.
    scheduler.After(-5, [&] { ran.push_back("now"); });
    scheduler.Cancel(cancelled);
    scheduler.Cancel(cancelled);  // twice: nothing
    scheduler.Cancel(12345);      // unknown: nothing
    scheduler.RunDue();
    EXPECT_EQ(ran, std::vector<std::string>{"now"});
    clock.Advance(19);
    scheduler.RunDue();
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "a10"}));
    // At 19 ms b20 and c20 still wait; one more ms reaches exactly 20, and work due at that very
    // time runs.
    clock.Advance(1);
    scheduler.RunDue();
    // b20 and c20 share a due time, so they run in the order they were scheduled.
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "a10", "b20", "c20"}));
    EXPECT_EQ(scheduler.Pending(), 0U);
}

TEST(TableScheduler, WorkScheduledByWorkRunsWhenDueWithinTheSameRun) {
    SteppedClock clock;
    TableScheduler scheduler([&] { return clock.NowMs(); });
    int32_t chain = 0;
    // A named std::function lets the work capture itself by reference and schedule itself again;
    // it has to outlive the RunDue calls.
    std::function<void()> step = [&] {
        if (++chain < 5) {
            scheduler.After(0, step);
        }
    };
    scheduler.After(0, step);
    // The outer work runs in the first RunDue, but its inner work is due 1 ms later, which leaves
    // one pending.
    scheduler.After(0, [&] { scheduler.After(1, [&] { chain += 100; }); });
    scheduler.RunDue();
    EXPECT_EQ(chain, 5);
    EXPECT_EQ(scheduler.Pending(), 1U);
    clock.Advance(1);
    scheduler.RunDue();
    EXPECT_EQ(chain, 105);
}

}  // namespace
