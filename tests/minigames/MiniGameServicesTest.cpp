// The dice lock and the lottery's latest draw against the local backend.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backend/DataServiceTestSupport.h"
#include "minigames/BauCuaService.h"
#include "minigames/LuckyTicketService.h"

namespace {

using namespace backendtest;

class MiniGameServicesTest : public SignedInTest {
protected:
    int64_t CheckUnlock() {
        std::optional<int64_t> remain;
        krvo::BauCuaService::Instance().CheckUnlock([&](int64_t r) { remain = r; }, {});
        EXPECT_TRUE(Pump([&] { return remain.has_value(); }));
        return remain.value_or(-2);
    }
};

TEST_F(MiniGameServicesTest, TheDiceLockCountsDownFromTheStoredOpeningToZero) {
    auto& service = krvo::BauCuaService::Instance();
    EXPECT_EQ(service.RemainTime, -1) << "unknown before the first answer";
    service.UpdateService();
    EXPECT_EQ(service.RemainTime, -1) << "an unknown time stays unknown";

    EXPECT_EQ(CheckUnlock(), 0) << "open when nothing is stored";
    server->Store().SetValue("baucua_unlock_at", std::to_string(TEST_NOW_MS - 5000));
    EXPECT_EQ(CheckUnlock(), 0) << "open once the opening has passed";
    server->Store().SetValue("baucua_unlock_at", "soon");
    EXPECT_EQ(CheckUnlock(), 0) << "a stored value that is no time locks nothing";

    server->Store().SetValue("baucua_unlock_at", std::to_string(TEST_NOW_MS + 1500));
    EXPECT_EQ(CheckUnlock(), 1500);
    EXPECT_EQ(service.RemainTime, 1500);
    service.UpdateService();
    EXPECT_EQ(service.RemainTime, 500);
    service.UpdateService();
    EXPECT_EQ(service.RemainTime, 0);
    service.UpdateService();
    EXPECT_EQ(service.RemainTime, 0);
}

TEST_F(MiniGameServicesTest, TheLatestDrawIsTheServersOwnThenKeptAndPublished) {
    auto& service = krvo::LuckyTicketService::Instance();
    int raised = 0;
    std::optional<krvo::LuckyTicketService::LuckyTicketResult> published;
    auto subscription = service.OnUpdateLuckyTicketResultHandler.Subscribe(
        [&](const std::optional<krvo::LuckyTicketService::LuckyTicketResult>& r) {
            ++raised;
            published = r;
        });
    bool answered = false;
    bool calledBeforeEvent = false;
    service.GetLuckyTicketResult(
        [&](const auto&) {
            answered = true;
            calledBeforeEvent = raised == 0;
        },
        {});
    ASSERT_TRUE(Pump([&] { return answered; }));
    ASSERT_TRUE(service.LuckyTicketResultData.has_value());
    EXPECT_EQ(service.LuckyTicketResultData->ticketNumbers.size(), 6u);
    EXPECT_EQ(service.LuckyTicketResultData->chip, 1'000'000) << "the pot starts at winChips[0]";
    EXPECT_EQ(service.LuckyTicketResultData->time, TEST_NOW_MS);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(calledBeforeEvent);
    ASSERT_TRUE(published.has_value());
    EXPECT_EQ(published->ticketNumbers, service.LuckyTicketResultData->ticketNumbers);

    server->SetScript("lucky_ticket_info", [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "invalid_lucky_ticket_result"}}}};
    });
    std::optional<std::string> error;
    service.GetLuckyTicketResult({}, [&](const std::string& code) { error = code; });
    ASSERT_TRUE(Pump([&] { return error.has_value(); }));
    EXPECT_EQ(*error, "invalid_lucky_ticket_result");
    EXPECT_TRUE(service.LuckyTicketResultData.has_value()) << "a failed answer changes nothing";
    EXPECT_EQ(raised, 1);
}

}  // namespace
