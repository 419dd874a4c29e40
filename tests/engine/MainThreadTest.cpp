/*
 * Checks the queue that carries work from any thread to the main thread. Post adds an action from
 * wherever it is called, and Drain runs the waiting ones on the bound thread and returns how many
 * it took. The queue and the binding are shared by the whole process, so the fixture binds the
 * current thread and empties the queue around each test. The actions run inside Drain, which lets
 * the tests collect results in plain locals without a lock.
 */
#include "platform/engine/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"

namespace {

using engine::MainThread;

class MainThreadTest : public testing::Test {
protected:
    void SetUp() override {
        // Binding has to come first, because Drain is itself a main-thread operation. The drain
        // then clears out posts left by earlier tests, which would otherwise add to the counts
        // checked here.
        MainThread::BindToCurrentThread();
        MainThread::Drain();
    }
    void TearDown() override { MainThread::Drain(); }
};

TEST_F(MainThreadTest, DrainRunsPostsInOrderAndReportsCount) {
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        MainThread::Post([&order, i] { order.push_back(i); });
    }
    EXPECT_EQ(MainThread::Drain(), 5u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(MainThread::Drain(), 0u);
}

TEST_F(MainThreadTest, PostsFromSeveralThreadsDrainInOrder) {
    constexpr int threads = 6;
    constexpr int perThread = 300;
    std::vector<std::pair<int, int>> ran;
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t) {
        posters.emplace_back([&ran, t] {
            for (int i = 0; i < perThread; ++i) {
                // The posting threads only queue this lambda. The vector is written later, when
                // Drain runs on the test's thread, so it needs no mutex.
                MainThread::Post([&ran, t, i] { ran.emplace_back(t, i); });
            }
        });
    }
    for (auto& poster : posters) {
        poster.join();
    }
    EXPECT_EQ(MainThread::Drain(), static_cast<size_t>(threads * perThread));
    ASSERT_EQ(ran.size(), static_cast<size_t>(threads * perThread));
    std::map<int, int> next;
    // Threads may interleave freely, so order is checked per thread: next[t] starts at 0 and holds
    // the index expected from thread t. The sequence (0,0), (1,0), (0,1) passes, while (0,1)
    // before (0,0) fails.
    for (const auto& [t, i] : ran) {
        EXPECT_EQ(i, next[t]) << "thread " << t;
        next[t] = i + 1;
    }
}

// A drain takes just the actions that were waiting when it began. An action that posts again
// therefore can't keep one drain going forever.
TEST_F(MainThreadTest, PostsDuringDrainRunAtTheNextDrain) {
    std::vector<std::string> ran;
    MainThread::Post([&] {
        ran.push_back("outer");
        MainThread::Post([&] { ran.push_back("inner"); });
    });
    EXPECT_EQ(MainThread::Drain(), 1u);
    EXPECT_EQ(ran, std::vector<std::string>{"outer"});
    EXPECT_EQ(MainThread::Drain(), 1u);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MainThreadTest, FailingActionIsLoggedAndOthersStillRun) {
    engine::LogCapture capture;
    int ran = 0;
    MainThread::Post([&] { ++ran; });
    MainThread::Post([] { throw std::runtime_error("boom"); });
    MainThread::Post([&] { ++ran; });
    // The count covers actions taken, including the one that threw, so it is 3 although only two
    // increments ran.
    EXPECT_EQ(MainThread::Drain(), 3u);
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(capture.Contains("boom"));
}

TEST_F(MainThreadTest, PostingWhileDrainingFromAnotherThreadLosesNothing) {
    constexpr int total = 5000;
    std::atomic<bool> done{false};
    int ran = 0;
    std::thread poster([&] {
        for (int i = 0; i < total; ++i) {
            MainThread::Post([&ran] { ++ran; });
        }
        done = true;
    });
    size_t drained = 0;
    while (!done) {
        drained += MainThread::Drain();
    }
    poster.join();
    // Posts can arrive after the loop's last drain and before it sees done. With the poster joined
    // no more can come, so this drain collects the rest.
    drained += MainThread::Drain();
    EXPECT_EQ(drained, static_cast<size_t>(total));
    EXPECT_EQ(ran, total);
}

TEST_F(MainThreadTest, IsMainThreadOnlyOnTheBoundThread) {
    EXPECT_TRUE(MainThread::IsMainThread());
    // Starts as true so that the check below fails if the other thread never writes its answer.
    bool onOther = true;
    std::thread other([&] { onOther = MainThread::IsMainThread(); });
    other.join();
    EXPECT_FALSE(onOther);

    std::thread rebinder([] { MainThread::BindToCurrentThread(); });
    rebinder.join();
    EXPECT_FALSE(MainThread::IsMainThread());
    MainThread::BindToCurrentThread();
    EXPECT_TRUE(MainThread::IsMainThread());
}

TEST_F(MainThreadTest, EmptyActionIsIgnored) {
    MainThread::Post(nullptr);
    EXPECT_EQ(MainThread::Drain(), 0u);
}

}  // namespace
