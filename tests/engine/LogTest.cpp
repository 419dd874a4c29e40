/*
 * Exercises the logger from both ends: what a live LogCapture records and what is echoed to
 * stderr. Log calls pass the level check first, and lines that pass go to the captures whether or
 * not echo is on. Level and echo are shared settings, so tests that change them put them back, the
 * level through a fixture. The starting level is checked in child processes.
 */
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(LogTest, CaptureRecordsLevelAndTextInOrder) {
    LogCapture capture;
    Log::Info("first");
    Log::Warning("second");
    Log::Error("third");
    Log::Write(LogLevel::Info, "fourth");

    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].level, LogLevel::Info);
    EXPECT_EQ(entries[0].text, "first");
    EXPECT_EQ(entries[1].level, LogLevel::Warning);
    EXPECT_EQ(entries[2].level, LogLevel::Error);
    EXPECT_EQ(entries[2].text, "third");
    EXPECT_EQ(entries[3].text, "fourth");
}

TEST(LogTest, ContainsAndCountMatchSubstrings) {
    LogCapture capture;
    Log::Info("Analytics started");
    Log::Info("Scene loaded: Lobby");
    Log::Warning("Scene loaded: Table");

    EXPECT_TRUE(capture.Contains("Analytics"));
    // Matching is case-sensitive.
    EXPECT_FALSE(capture.Contains("analytics"));
    EXPECT_EQ(capture.Count("Scene loaded"), 2u);
    EXPECT_EQ(capture.Count("missing"), 0u);

    // Empties the capture without ending it; the next line is recorded again.
    capture.Clear();
    EXPECT_TRUE(capture.Entries().empty());
    Log::Info("after");
    EXPECT_EQ(capture.Entries().size(), 1u);
}

TEST(LogTest, CaptureSeesOnlyItsOwnLifetime) {
    Log::Info("before any capture");
    LogCapture outer;
    {
        // Captures may overlap, and a line goes to both live ones. The outer capture ends with two
        // entries, one from inside this scope and one after it, so ending the inner capture must
        // not detach the outer.
        LogCapture inner;
        Log::Info("while both live");
        EXPECT_EQ(inner.Entries().size(), 1u);
    }
    Log::Info("after inner ended");
    EXPECT_EQ(outer.Entries().size(), 2u);
    EXPECT_FALSE(outer.Contains("before any capture"));
}

TEST(LogTest, TextWithoutEchoStillCaptured) {
    LogCapture capture;
    Log::SetEcho(false);
    Log::Info("quiet line");
    Log::SetEcho(true);
    EXPECT_TRUE(capture.Contains("quiet line"));
}

TEST(LogTest, WritesFromManyThreadsArriveWhole) {
    LogCapture capture;
    // Keeps 8 x 200 = 1600 lines out of the test output; capturing is not affected.
    Log::SetEcho(false);
    constexpr int threads = 8;
    constexpr int perThread = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        // The writer number is captured by value because the loop goes on changing t while the
        // threads run.
        writers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i) {
                Log::Info("writer " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    // The entries are read and counted only after the writers have finished.
    for (auto& writer : writers) {
        writer.join();
    }
    Log::SetEcho(true);

    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), static_cast<size_t>(threads * perThread));
    for (int t = 0; t < threads; ++t) {
        EXPECT_EQ(capture.Count("writer " + std::to_string(t) + " line "),
                  static_cast<size_t>(perThread));
    }
    // Each writer's own lines keep their order.
    std::vector<int> next(threads, 0);
    for (const auto& entry : entries) {
        int t = -1;
        int i = -1;
        // A line mixed from two writers would not fit this pattern or would break the count below.
        // Lines of different writers may alternate freely.
        ASSERT_EQ(std::sscanf(entry.text.c_str(), "writer %d line %d", &t, &i), 2);
        EXPECT_EQ(i, next[t]);
        next[t] = i + 1;
    }
}

TEST(LogTest, EchoWritesPrefixedLinesToStderr) {
    struct Case {
        LogLevel level;
        const char* expected;
    };
    const Case cases[] = {
        {LogLevel::Info, "[I] hello\n"},
        {LogLevel::Warning, "[W] hello\n"},
        {LogLevel::Error, "[E] hello\n"},
    };
    for (const Case& c : cases) {
        // Starts a new stderr capture per case, which must be read before the next one starts.
        testing::internal::CaptureStderr();
        Log::Write(c.level, "hello");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
    }
    Log::SetEcho(false);
    testing::internal::CaptureStderr();
    Log::Info("hidden");
    Log::SetEcho(true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Saves the level when the fixture is built, before the test body, and restores it in TearDown,
// which also runs after a failed ASSERT has left the body early.
class LogLevelTest : public testing::Test {
protected:
    void TearDown() override { Log::SetLevel(_saved); }

private:
    LogLevel _saved = Log::Level();
};

TEST_F(LogLevelTest, DebugLinesAreHiddenUntilTheLevelIsLowered) {
    Log::SetLevel(LogLevel::Info);
    {
        LogCapture capture;
        testing::internal::CaptureStderr();
        // Below the level a line is dropped for both outputs: stderr shows just "[I] shown" and
        // the capture holds one entry.
        Log::Debug("hidden detail");
        Log::Info("shown");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[I] shown\n");
        ASSERT_EQ(capture.Entries().size(), 1u);
    }

    Log::SetLevel(LogLevel::Debug);
    LogCapture capture;
    testing::internal::CaptureStderr();
    // Must stay directly above the Debug call, since the expected line number is this one plus
    // one. The echo puts file and line before the text, while the captured entry keeps them in
    // separate fields.
    const int line = __LINE__ + 1;
    Log::Debug("detail");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[D] LogTest.cpp:" + std::to_string(line) + " detail\n");
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, LogLevel::Debug);
    EXPECT_EQ(entries[0].text, "detail");
    EXPECT_EQ(entries[0].file, "LogTest.cpp");
    EXPECT_EQ(entries[0].line, static_cast<uint32_t>(line));
}

// The level itself is included: with Warning set, "w" is kept along with "e", and the two lower
// lines reach neither output.
TEST_F(LogLevelTest, TheLevelDropsEverythingBelowIt) {
    Log::SetLevel(LogLevel::Warning);
    LogCapture capture;
    Log::SetEcho(false);
    Log::Debug("d");
    Log::Info("i");
    Log::Warning("w");
    Log::Error("e");
    Log::SetEcho(true);
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, "w");
    EXPECT_EQ(entries[1].text, "e");
}

// The environment is read once per process, so each case runs in a child of its own.
TEST(LogEnvironmentTest, TheEnvironmentSetsTheStartingLevel) {
    // This style runs the test binary anew for the child instead of continuing a fork, so the
    // variable is read afresh there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* value;
        const char* expected;
    };
    // Patterns may match anywhere in the child's stderr, so ^ and $ pin the ends where nothing
    // else may appear. "error" expects no output as none of the three lines is an error. "loud" is
    // not a known level: it brings a complaint, then output as at the info level.
    const Case cases[] = {
        {"debug", "\\[D\\] LogTest\\.cpp:[0-9]+ d\n\\[I\\] i\n\\[W\\] w\n$"},
        {"warning", "^\\[W\\] w\n$"},
        {"error", "^$"},
        {"", "^\\[I\\] i\n\\[W\\] w\n$"},
        {"loud", "is not debug, info, warning or error\n\\[I\\] i\n\\[W\\] w\n$"},
    };
    for (const Case& c : cases) {
        // Set in the parent so that the child inherits it; the final 1 overwrites the previous
        // case's value.
        setenv("KRVO_LOG_LEVEL", c.value, 1);
        // The child leaves through _Exit with code 0, which skips exit handlers and static
        // destructors, so these add nothing to stderr.
        EXPECT_EXIT(
            {
                Log::Debug("d");
                Log::Info("i");
                Log::Warning("w");
                std::_Exit(0);
            },
            testing::ExitedWithCode(0), c.expected)
            << c.value;
    }
    unsetenv("KRVO_LOG_LEVEL");
}

}  // namespace
