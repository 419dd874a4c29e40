/*
 * Runs parsed replies through the static ProceedErrorCallback and records each call, so that both
 * the text and the number of calls are checked: one call for an error, none for a plain reply.
 */
#include "backend/BaseServiceManager.h"

#include <gtest/gtest.h>

namespace {

using krvo::BaseServiceManager;
using krvo::Json;
using krvo::QorvexResponse;
using krvo::QxData;

TEST(BaseServiceManager, AFailedReplyBecomesOneErrorText) {
    struct Case {
        const char* reply;
        std::optional<std::string> expected;  // none: no call
    };
    // A code is passed on as text, so the number 7 becomes "7"; an error without a code falls back
    // to the JSON text of the error object.
    const Case cases[] = {
        {R"({"error":{"code":"no_connection"}})", "no_connection"},
        {R"({"error":{"code":"player_banned","remainTime":5}})", "player_banned"},
        {R"({"error":{"code":7}})", "7"},
        {R"({"error":{"reason":"x"}})", QxData(Json::parse(R"({"reason":"x"})")).JSON()},
        {R"({"scriptData":{}})", std::nullopt},
    };
    for (const auto& c : cases) {
        QorvexResponse response(QxData(Json::parse(c.reply)));
        std::vector<std::string> calls;
        BaseServiceManager::ProceedErrorCallback(
            response, [&](const std::string& text) { calls.push_back(text); });
        if (c.expected) {
            EXPECT_EQ(calls, std::vector<std::string>{*c.expected}) << c.reply;
        } else {
            EXPECT_TRUE(calls.empty()) << c.reply;
        }
        // Without a callback the error is dropped.
        BaseServiceManager::ProceedErrorCallback(response, {});
    }
}

}  // namespace
