// The dealer narrates every step and move at debug; at the usual level a round says nothing.
#include <gtest/gtest.h>

#include "OfflineTestSupport.h"
#include "platform/engine/Log.h"

namespace krvo::test {
namespace {

using engine::LogLevel;

TEST_F(OfflineGameTest, MovesAreLoggedAtDebugOnly) {
    const LogLevel saved = engine::Log::Level();
    for (const LogLevel level : {LogLevel::Info, LogLevel::Debug}) {
        engine::Log::SetLevel(level);
        engine::LogCapture log;
        Start();
        ASSERT_FALSE(Act(0, HandCardType::Single, "4D"));  // refused: not holding 3S
        ASSERT_TRUE(Act(0, HandCardType::Single, "3S"));
        ASSERT_TRUE(Pass(3));
        const auto entries = log.Entries();
        if (level == LogLevel::Info) {
            EXPECT_TRUE(entries.empty()) << entries.front().text;
            continue;
        }
        for (const char* line : {"*** DealCard ***", "Player 0 take", "Player 3 pass",
                                 "Refused: the opening play must hold 3S"}) {
            EXPECT_TRUE(log.Contains(line)) << line;
        }
        for (const auto& entry : entries) {
            EXPECT_EQ(entry.level, LogLevel::Debug) << entry.text;
        }
    }
    engine::Log::SetLevel(saved);
}

}  // namespace
}  // namespace krvo::test
