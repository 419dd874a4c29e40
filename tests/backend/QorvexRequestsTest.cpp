/*
 * Pins the JSON frames that requests produce and the rules of the event table in MyQorvex. Each
 * golden row builds a request through its setters; Tail then checks the two leading members and
 * returns the rest as text, because the request id changes from one request to the next. Member
 * order is part of the comparison, so reordering the setter calls in a row changes its expected
 * text.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "backend/MyQorvex.h"
#include "backend/QorvexRequest.h"
#include "foundation/Error.h"
#include "platform/services/DeviceId.h"

namespace {

using krvo::Json;
using krvo::MyQorvex;
using krvo::QorvexRequest;

// The frame members after "requestId" and "@class".
std::string Tail(const QorvexRequest& request) {
    // Json keeps members in the order they were parsed, so the position checks mean something and
    // dump gives back the order of the frame. Erasing the two leading members leaves text that can
    // be compared with a fixed string.
    Json frame = Json::parse(request.Data().JSON());
    EXPECT_EQ(frame.begin().key(), "requestId");
    EXPECT_EQ(frame["requestId"], request.RequestId());
    EXPECT_EQ(std::next(frame.begin()).key(), "@class");
    EXPECT_EQ(frame["@class"], request.Class());
    frame.erase("requestId");
    frame.erase("@class");
    return frame.dump();
}

TEST(QorvexRequest, RequestIdsAreFreshLowerCaseGuids) {
    std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string id = QorvexRequest::NewGuid();
        EXPECT_TRUE(std::regex_match(id, guid)) << id;
        seen.insert(id);
    }
    // The set drops repeats, so a size below 200 means that some id was generated twice.
    EXPECT_EQ(seen.size(), 200u);
}

TEST(QorvexRequest, BuiltInRequestsWriteTheirMembersInCallOrder) {
    // The override replaces the real device id, which gives the device login row a fixed text. It
    // is static state that outlives the test, hence the reset after the loop.
    platform::DeviceId::SetOverride("device-42");
    using R = QorvexRequest;
    struct Case {
        const char* name;
        // Builder chains end in different types; returning QorvexRequest converts them to one
        // type, so a single loop can check them.
        std::function<QorvexRequest()> build;
        const char* cls;
        const char* tail;
    };
    const std::vector<Case> cases = {
        {"device login", [] { return R::DeviceAuthenticationRequest(); },
         ".DeviceAuthenticationRequest", R"({"deviceId":"device-42"})"},
        {"user-name login",
         [] { return R::AuthenticationRequest().setUserName("a@b").setPassword("pw"); },
         ".AuthenticationRequest", R"({"userName":"a@b","password":"pw"})"},
        {"registration to transfer",
         [] {
             return R::RegistrationRequest().setUserName("a@b").setPassword("pw").set_accountId(
                 "old");
         },
         ".RegistrationRequest", R"({"userName":"a@b","password":"pw","accountId":"old"})"},
        {"facebook login",
         [] {
             // A flag set to false still appears in the frame; it is not treated as absent.
             return R::FacebookConnectRequest().set_accessToken("fb").set_linkToCurrentPlayer(
                 false);
         },
         ".FacebookConnectRequest", R"({"accessToken":"fb","linkToCurrentPlayer":false})"},
        {"facebook link",
         [] {
             return R::FacebookConnectRequest().set_accessToken("fb").set_linkToCurrentPlayer(true);
         },
         ".FacebookConnectRequest", R"({"accessToken":"fb","linkToCurrentPlayer":true})"},
        {"password change", [] { return R::ChangeUserDetailsRequest().set_password("new"); },
         ".ChangeUserDetailsRequest", R"({"password":"new"})"},
        {"e-mail link",
         [] { return R::ChangeUserDetailsRequest().set_userName("a@b").set_password("pw"); },
         ".ChangeUserDetailsRequest", R"({"userName":"a@b","password":"pw"})"},
        {"full configuration", [] { return R::ConfigRequest(); }, ".ConfigRequest", "{}"},
        {"maintenance check", [] { return R::ConfigRequest().setShortCode("MaintenanceConfig"); },
         ".ConfigRequest", R"({"shortCode":"MaintenanceConfig"})"},
        {"language", [] { return R::LanguageRequest().setVersion("3"); }, ".LanguageRequest",
         R"({"version":"3"})"},
        {"remove", [] { return R::RemovePlayerDataRequest(); }, ".RemovePlayerDataRequest", "{}"},
        {"restore",
         [] { return R::RestorePlayerDataRequest().set_targetId("t").set_restoreCode("c"); },
         ".RestorePlayerDataRequest", R"({"targetId":"t","restoreCode":"c"})"},
        {"staff ban",
         [] {
             // The time needs more than 32 bits and has to come out as plain digits; a float could
             // not hold 1735000000123 exactly.
             return R::BanPlayerRequest().set_targetId("t").set_message("m").set_time(
                 int64_t{1735000000123});
         },
         ".BanPlayerRequest", R"({"targetId":"t","message":"m","time":1735000000123})"},
        {"resume", [] { return R::ReconnectRequest().setAccessToken("tok"); }, ".ReconnectRequest",
         R"({"accessToken":"tok"})"},
    };
    for (const auto& c : cases) {
        QorvexRequest request = c.build();
        EXPECT_EQ(request.Class(), c.cls) << c.name;
        EXPECT_EQ(Tail(request), c.tail) << c.name;
    }
    platform::DeviceId::SetOverride(std::nullopt);
}

TEST(QorvexRequest, SameSetterTwiceFails) {
    QorvexRequest::AuthenticationRequest request;
    request.setUserName("a");
    // A member can be set once per request: the second call throws instead of overwriting.
    EXPECT_THROW(request.setUserName("b"), krvo::Error);
}

TEST(MyQorvex, TheTableHoldsEveryEventOnce) {
    const auto& events = MyQorvex::Events();
    // Both counts are fixed numbers, so adding or removing an event means updating 117 here, and
    // also 32 below if the event has no attributes.
    EXPECT_EQ(events.size(), 117u);
    std::set<std::string> keys;
    for (const auto& e : events)
        EXPECT_TRUE(keys.insert(e.key).second) << e.key;
    size_t withoutAttributes = 0;
    for (const auto& e : events)
        withoutAttributes += e.attributes.empty() ? 1 : 0;
    EXPECT_EQ(withoutAttributes, 32u);
}

TEST(MyQorvex, MoneyAndTimeTravelAsIntegersEverythingElseNumericAsFloat) {
    // These names need exact integers. A float holds whole numbers without gaps only up to
    // 16777216, so a larger chip amount or a time could change its value on the way.
    const std::set<std::string> integral = {"chip",     "gem", "chipChange", "gemChange",
                                            "vipPoint", "bet", "time"};
    for (const auto& e : MyQorvex::Events()) {
        for (const auto& a : e.attributes) {
            bool numeric =
                a.kind == MyQorvex::AttributeKind::Float || a.kind == MyQorvex::AttributeKind::Long;
            if (!numeric)
                continue;
            // The equality works both ways: a listed name sent as Float fails, and so does an
            // unlisted one sent as Long. A new integral attribute therefore needs an entry in the
            // set.
            EXPECT_EQ(a.kind == MyQorvex::AttributeKind::Long, integral.count(a.name) > 0)
                << e.key << "." << a.name;
        }
    }
}

TEST(MyQorvex, GoldenFramesOfGeneratedEvents) {
    using M = MyQorvex;
    krvo::QxDataRequest transaction;
    transaction.AddString("transactionId", "t1");
    transaction.AddString("type", "game");
    transaction.AddNumber("change", int64_t{-5000});
    transaction.AddString("log", "lost");
    krvo::QxDataRequest jsonData;
    // A list is used even for a single transaction, which gives the array expected below. The
    // row's lambda captures jsonData by reference, so it has to live until the loop ends.
    jsonData.AddQxDataRequestList("transactions", {transaction});

    struct Case {
        const char* name;
        std::function<QorvexRequest()> build;
        const char* tail;
    };
    // Number kinds show in the text: a count of 1 becomes 1.0, while chip 20000001 stays an
    // integer. The page 16777217 is 2^24 + 1, which a float cannot hold, so it comes out as
    // 16777216.0.
    const std::vector<Case> cases = {
        {"daily claim", [] { return M::LogEventRequest_bonus_daily_claim().set_isAds(true); },
         R"({"eventKey":"bonus_daily_claim","isAds":true})"},
        {"statistics count",
         [] {
             return M::LogEventRequest_account_statistics_count()
                 .set_statisticsId("games")
                 .set_count(1);
         },
         R"({"eventKey":"account_statistics_count","statisticsId":"games","count":1.0})"},
        {"chips stay exact", [] { return M::LogEventRequest_save_money_add().set_chip(20000001); },
         R"({"eventKey":"save_money_add","chip":20000001})"},
        {"no attributes", [] { return M::LogEventRequest_friend_get(); },
         R"({"eventKey":"friend_get"})"},
        {"friend removal", [] { return M::LogEventRequest_friend_remove().set_friendId("f1"); },
         R"({"eventKey":"friend_remove","friendId":"f1"})"},
        {"nested transaction",
         [&] { return M::LogEventRequest_account_transaction().set_jsonData(jsonData); },
         R"({"eventKey":"account_transaction","jsonData":{"transactions":[{"transactionId":"t1","type":"game","change":-5000,"log":"lost"}]}})"},
        {"setter order, not table order",
         [] {
             return M::LogEventRequest_report_send()
                 .set_message("m")
                 .set_reportTypes({"a", "b"})
                 .set_targetId("t");
         },
         R"({"eventKey":"report_send","message":"m","reportTypes":["a","b"],"targetId":"t"})"},
        {"float page",
         [] { return M::LogEventRequest_border_shop_gets().set_page(16777217).set_limit(20); },
         R"({"eventKey":"border_shop_gets","page":16777216.0,"limit":20.0})"},
    };
    for (const auto& c : cases) {
        QorvexRequest request = c.build();
        EXPECT_EQ(request.Class(), ".LogEventRequest") << c.name;
        EXPECT_EQ(Tail(request), c.tail) << c.name;
        Json frame = Json::parse(request.Data().JSON());
        // Index 2 is the place right after requestId and @class. The event key has to stand there,
        // ahead of whatever the setters add.
        EXPECT_EQ(std::next(frame.begin(), 2).key(), "eventKey") << c.name;
    }
    auto twice = M::LogEventRequest_friend_remove();
    twice.set_friendId("a");
    EXPECT_THROW(twice.set_friendId("b"), krvo::Error);
}

}  // namespace
