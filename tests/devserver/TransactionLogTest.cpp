// The transaction log: every balance change leaves one row with the balance after it, written
// in the change's own database transaction, read back newest first by pages.
#include <gtest/gtest.h>

#include <string>

#include "WebServiceTestSupport.h"
#include "devserver/webservice/ChipLedger.h"
#include "devserver/webservice/Database.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/TransactionLog.h"
#include "platform/TempFolder.h"

namespace {

using devserver::TransactionLog;
using wstest::ErrorCode;
using wstest::Event;
using wstest::Json;

TEST(TransactionLogPages, ReadsOneAccountNewestFirstByPages) {
    // A fixed start makes the times exact: a row is written every 1,000 ms, so step5, the fifth,
    // is stamped 4,000 ms after the start.
    engine::Clock::Set(1'800'000'000'000);
    testing_support::TempFolder folder;
    devserver::Database db((folder.Path() / "log.sqlite3").string());
    for (int i = 1; i <= 5; ++i) {
        // Row i carries the balance i * 100 and the change i, so the two fields cannot be mistaken
        // for each other: step5 reads 500 and 5.
        TransactionLog::Write(db, "me", TransactionLog::CHIP, i * 100, i,
                              "step" + std::to_string(i));
        engine::Clock::AdvanceMs(1000);
    }
    TransactionLog::Write(db, "other", TransactionLog::GEM, 9, 9, "theirs");
    // Written last, yet step5 still heads the first page below: a change of 0 does not show up in
    // the log.
    TransactionLog::Write(db, "me", TransactionLog::GEM, 7, 0, "nothing changed");

    Json first = TransactionLog::Page(db, "me", 0, 2);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]["log"], "step5");
    EXPECT_EQ(first[0]["currency"], 500);
    EXPECT_EQ(first[0]["currencyChange"], 5);
    EXPECT_EQ(first[0]["type"], "CHIP");
    EXPECT_EQ(first[0]["userId"], "me");
    EXPECT_EQ(first[0]["when"], 1'800'000'004'000);
    EXPECT_TRUE(first[0]["id"].is_string());
    EXPECT_EQ(first[1]["log"], "step4");

    // Pages count from 0. With five rows and a size of 2, page 1 skips step5 and step4, page 2 has
    // step1 left, and page 3 is empty and no error.
    const struct {
        const char* what;
        int page, pageSize;
        std::vector<std::string> logs;
    } cases[] = {
        {"second page", 1, 2, {"step3", "step2"}},
        {"last, short page", 2, 2, {"step1"}},
        {"past the end", 3, 2, {}},
        {"a negative page is the first", -4, 2, {"step5", "step4"}},
        {"a page size below 1 is 1", 0, 0, {"step5"}},
        {"a huge page size is capped, not refused",
         0,
         1'000'000,
         {"step5", "step4", "step3", "step2", "step1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json rows = TransactionLog::Page(db, "me", c.page, c.pageSize);
        std::vector<std::string> logs;
        for (const auto& row : rows)
            logs.push_back(row["log"]);
        EXPECT_EQ(logs, c.logs);
    }
    // The clock is shared by the whole test program, so it goes back to system time for the tests
    // that follow.
    engine::Clock::UseSystem();
}

// Signs in one new account and can make the commit of a request fail on demand, so that tests can
// compare the balance with the log after success and after failure.
class LoggedBackend : public wstest::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        me = Connect();
        myId = me->DeviceLogin("logged-device").value("userId", std::string());
        ASSERT_FALSE(myId.empty());
    }
    // The hook looks at failCommit each time it is called, so a test can switch the failure on and
    // off while the server runs.
    devserver::WebServiceOptions Options() override {
        devserver::WebServiceOptions o = ServerTest::Options();
        // A commit that fails after the handler: the request's whole unit is undone.
        o.stepHook = [this](std::string_view at) {
            if (at == "reply_ready" && failCommit)
                throw devserver::DatabaseError("disk full");
        };
        return o;
    }
    // The newest 50 rows, far more than these tests write, so the row counts are complete.
    Json Rows() { return TransactionLog::Page(server->Store(), myId, 0, 50); }
    int64_t Chips() { return server->Store().AccountById(myId)->chips; }

    std::unique_ptr<wstest::Client> me;
    std::string myId;
    // Atomic, so the test can change it while the hook reads it from another thread.
    std::atomic<bool> failCommit{false};
};

TEST_F(LoggedBackend, EachChangeLeavesARowWithTheBalanceAfterIt) {
    devserver::ChipLedger ledger(server->Store().Db());
    // Record just sets an entry ready; the balance moves when account_transaction applies it. That
    // is why the loss of 5,000 can be recorded here although the account cannot pay it.
    ASSERT_TRUE(ledger.Record(myId, "win-1", "win", 700, "table win"));
    ASSERT_TRUE(ledger.Record(myId, "lose-1", "lose", -200, "table loss"));
    ASSERT_TRUE(ledger.Record(myId, "lose-2", "lose", -5000, "too much"));
    // The request names the entry by its id and gives no amount; the amount comes from the
    // recorded entry.
    auto apply = [&](const char* tx) {
        return ErrorCode(me->Call(
            Event("account_transaction",
                  {{"jsonData", {{"transactions", {{{"transactionId", tx}, {"type", "t"}}}}}}})));
    };
    // From 0 the balance goes to 700 and then to 500. The repeated win-1 is answered without an
    // error but adds nothing, and lose-2 asks for 5,000 from 500 and is refused.
    ASSERT_EQ(apply("win-1"), "");
    ASSERT_EQ(apply("lose-1"), "");
    ASSERT_EQ(apply("win-1"), "");  // applied once: no second row
    EXPECT_EQ(apply("lose-2"), "not_enough_chip");

    Json rows = Rows();
    // Two rows for four requests: neither the repeat nor the refusal leaves one. The newest comes
    // first, so the loss is row 0.
    ASSERT_EQ(rows.size(), 2u) << rows.dump();
    EXPECT_EQ(rows[0]["log"], "table loss");
    EXPECT_EQ(rows[0]["currencyChange"], -200);
    EXPECT_EQ(rows[0]["currency"], 500);
    EXPECT_EQ(rows[1]["log"], "table win");
    EXPECT_EQ(rows[1]["currency"], 700);
    EXPECT_EQ(Chips(), 500);
}

TEST_F(LoggedBackend, ABalanceChangeAndItsRowAreUndoneTogether) {
    // Gives the account a known balance of 1,000 and its first log row before any failure is
    // switched on.
    ASSERT_TRUE(devserver::ChipLedger(server->Store().Db()).Record(myId, "w", "win", 1000, "w"));
    ASSERT_EQ(ErrorCode(me->Call(Event(
                  "account_transaction",
                  {{"jsonData", {{"transactions", {{{"transactionId", "w"}, {"type", "t"}}}}}}}))),
              "");
    const size_t before = Rows().size();
    failCommit = true;
    // The claim itself goes through; the commit after it fails. Neither the new balance nor its
    // row may remain, since both belong to the same database transaction.
    Json claim = me->Call(Event("bonus_daily_claim", {{"isAds", false}}));
    EXPECT_EQ(ErrorCode(claim), "server_error") << claim.dump();
    EXPECT_EQ(Rows().size(), before);
    EXPECT_EQ(Chips(), 1000);

    failCommit = false;
    // The same claim now succeeds, so the failed one did not use up the daily bonus either.
    claim = me->Call(Event("bonus_daily_claim", {{"isAds", false}}));
    ASSERT_EQ(ErrorCode(claim), "") << claim.dump();
    Json rows = Rows();
    ASSERT_EQ(rows.size(), before + 1) << rows.dump();
    EXPECT_EQ(rows[0]["log"], "bonus_daily");
    EXPECT_EQ(rows[0]["type"], "CHIP");
    EXPECT_EQ(rows[0]["currency"], Chips());
    // The change is worked out from the balance, so the test holds whatever the size of the bonus.
    EXPECT_EQ(rows[0]["currencyChange"], Chips() - 1000);
}

}  // namespace
