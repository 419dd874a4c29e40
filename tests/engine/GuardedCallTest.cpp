/*
 * Checks that GuardedCall turns an exception into a false result and one error line, and that it
 * leaves the log empty when the call returns. A LogCapture is alive around the guarded calls and
 * is read afterwards. Echo is a shared setting, so both tests switch it off and back on.
 */
#include "platform/engine/GuardedCall.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/engine/Log.h"

namespace {

using engine::GuardedCall;

TEST(GuardedCall, ReportsAndLogsEachKindOfThrow) {
    struct Case {
        const char* name;
        std::function<void()> call;
        // Appended as it stands to the call's name when the thrown value is not a std::exception,
        // so it must bring its own separator: "Doing it" plus " failed". A std::exception ignores
        // it and gives its what() text.
        std::string_view unknown;
        bool ok;
        const char* logged;  // the one error line, or null for none
    };
    const Case cases[] = {
        {"returns", [] {}, ": unknown exception", true, nullptr},
        {"std::exception", [] { throw std::runtime_error("boom"); }, ": unknown exception", false,
         "Doing it: boom"},
        {"anything else", [] { throw 42; }, ": unknown exception", false,
         "Doing it: unknown exception"},
        {"anything else, own text", [] { throw 42; }, " failed", false, "Doing it failed"},
        {"anything else, bare", [] { throw 42; }, "", false, "Doing it"},
    };
    engine::Log::SetEcho(false);
    for (const Case& c : cases) {
        // A new capture per case keeps earlier errors out of the count of one below.
        engine::LogCapture log;
        EXPECT_EQ(GuardedCall("Doing it", c.call, c.unknown), c.ok) << c.name;
        const auto entries = log.Entries();
        if (c.logged == nullptr) {
            EXPECT_TRUE(entries.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(entries.size(), 1u) << c.name;
        EXPECT_EQ(entries[0].level, engine::LogLevel::Error) << c.name;
        EXPECT_EQ(entries[0].text, c.logged) << c.name;
    }
    engine::Log::SetEcho(true);
}

TEST(GuardedCall, NamesTheCallOnlyWhenItFails) {
    engine::Log::SetEcho(false);
    engine::LogCapture log;
    // Counts how often the label is built: zero after a call that succeeds, one after a call that
    // throws.
    int named = 0;
    const auto name = [&] {
        ++named;
        return std::string("Hook of ") + "Probe";
    };
    EXPECT_TRUE(GuardedCall(name, [] {}));
    EXPECT_EQ(named, 0);
    EXPECT_FALSE(GuardedCall(name, [] { throw std::logic_error("bad state"); }));
    EXPECT_EQ(named, 1);
    EXPECT_TRUE(log.Contains("Hook of Probe: bad state"));
    engine::Log::SetEcho(true);
}

}  // namespace
