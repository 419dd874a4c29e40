#include "platform/engine/Log.h"

#include <gtest/gtest.h>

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
    EXPECT_FALSE(capture.Contains("analytics"));
    EXPECT_EQ(capture.Count("Scene loaded"), 2u);
    EXPECT_EQ(capture.Count("missing"), 0u);

    capture.Clear();
    EXPECT_TRUE(capture.Entries().empty());
    Log::Info("after");
    EXPECT_EQ(capture.Entries().size(), 1u);
}

TEST(LogTest, CaptureSeesOnlyItsOwnLifetime) {
    Log::Info("before any capture");
    LogCapture outer;
    {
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
    Log::SetEcho(false);
    constexpr int threads = 8;
    constexpr int perThread = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i) {
                Log::Info("writer " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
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

}  // namespace
