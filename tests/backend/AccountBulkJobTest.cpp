/*
 * Checks how single account lookups are gathered into shared "account_get_all" requests. A test
 * queues lookups on the job, moves game time on so that the batch loop sends them, then pumps
 * until the callbacks have run. The requests the server received show what was really sent, while
 * the callbacks show who was answered, in what order and from which source. Time and network are
 * driven separately: stepping the engine sends a batch, and pumping brings in its reply.
 */
#include "backend/AccountBulkJob.h"

#include <gtest/gtest.h>

#include <set>

#include "DataServiceTestSupport.h"

namespace {

using namespace backendtest;
using krvo::Account;
using krvo::AccountBulkJob;

// Signs a player in first, because the job compares ids with the player's own and its requests
// need a session.
class AccountBulkJobTest : public SignedInTest {
protected:
    void SetUp() override {
        SignedInTest::SetUp();
        job = AccountBulkJob::Instance();
        ASSERT_NE(job, nullptr);
        engineLoop->Step(0);  // its first frame starts the batch loop
    }

    // Moves game time on in steps the engine does not clamp.
    void Advance(double seconds) {
        // A quarter is exact in binary, so the sum does not drift: Advance(1.25) makes exactly
        // five steps, and a length between two steps is rounded up.
        for (double t = 0; t < seconds; t += 0.25)
            engineLoop->Step(0.25);
    }

    // The "targetIds" of every "account_get_all" the backend received.
    std::vector<Json> Batches() {
        // Kept in the order of arrival, so an index names a particular request.
        std::vector<Json> out;
        for (const auto& f : server->Received())
            if (f.eventKey == "account_get_all")
                out.push_back(Json::parse(f.text)["targetIds"]);
        return out;
    }

    // Borrowed from Instance() and fetched again for each test; the fixture does not delete it.
    AccountBulkJob* job = nullptr;
};

TEST_F(AccountBulkJobTest, TheOwnIdAnswersAtOnceAndSendsNothing) {
    std::optional<std::string> answered;
    // The callback has to run inside this call, since the result is checked before any step or
    // pump.
    job->GetAccount(myId, [&](const Account& a) { answered = a.Id(); }, {});
    ASSERT_TRUE(answered.has_value());
    EXPECT_EQ(*answered, myId);
    // Twice the batching second, so a request that was merely delayed would show up.
    Advance(2);
    Settle();
    EXPECT_TRUE(Batches().empty());
}

// Waiting callbacks for one id are called in reverse order of asking, so callers must not rely on
// being served first come, first served.
TEST_F(AccountBulkJobTest, LookupsWithinOneSecondShareOneRequestAndLaterOnesAreAnsweredFirst) {
    OtherPlayer& b = AddOther("device-b");
    std::vector<std::string> order;
    job->GetAccount(b.id, [&](const Account&) { order.push_back("first"); }, {});
    job->GetAccount(b.id, [&](const Account&) { order.push_back("second"); }, {});
    EXPECT_TRUE(order.empty());
    // Just past the one second window, so both lookups are in the batch.
    Advance(1.25);
    ASSERT_TRUE(Pump([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], Json::array({b.id})) << "one id however many ask for it";
}

TEST_F(AccountBulkJobTest, ABigBatchIsSentInRequestsOfAtMostAHundredDistinctIds) {
    OtherPlayer& b = AddOther("device-b");
    int answered = 0, found = 0;
    // Counts each answer of either kind, and found ones separately, so a lost or doubled callback
    // changes the total.
    auto ask = [&](const std::string& id) {
        job->GetAccount(
            id,
            [&](const Account&) {
                ++answered;
                ++found;
            },
            [&](const std::string&) { ++answered; });
    };
    // 150 distinct ids, 250 lookups: the real player among the last ones and asked twice.
    for (int i = 0; i < 149; ++i)
        ask("nobody-" + std::to_string(i));
    // Repeats the first 99 ids. That makes 149 + 99 + 2 = 250 lookups for 149 + 1 = 150 distinct
    // ids.
    for (int i = 0; i < 99; ++i)
        ask("nobody-" + std::to_string(i));
    ask(b.id);
    ask(b.id);
    Advance(1.25);
    ASSERT_TRUE(Pump([&] { return answered == 250; })) << answered;
    EXPECT_EQ(found, 2);
    auto batches = Batches();
    ASSERT_EQ(batches.size(), 2u);
    // Union over both requests. The first holds 100 ids, so the second has to bring the 50 that
    // are still lacking.
    std::set<std::string> all;
    for (const Json& ids : batches) {
        EXPECT_LE(ids.size(), AccountBulkJob::MAX_IDS);
        std::set<std::string> distinct;
        for (const Json& id : ids)
            distinct.insert(id.get<std::string>());
        EXPECT_EQ(distinct.size(), ids.size());
        all.insert(distinct.begin(), distinct.end());
    }
    EXPECT_EQ(batches[0].size(), 100u);
    EXPECT_EQ(all.size(), 150u);
}

// An entry older than 180 s is still answered at once with the old data, while a refresh is queued
// behind it. Here the entry is about 100 s old at the second lookup and about 200 s old at the
// third.
TEST_F(AccountBulkJobTest, AnOldEntryIsServedAndRefreshedWithoutCallingTheCallerAgain) {
    OtherPlayer& b = AddOther("device-b");
    server->Store().SetName(b.id, "Old Name");
    std::vector<std::string> names;
    job->GetAccount(b.id, [&](const Account& a) { names.push_back(a.name); }, {});
    Advance(1.25);
    ASSERT_TRUE(Pump([&] { return names.size() == 1; }));

    server->Store().SetName(b.id, "New Name");
    Advance(100);
    // Younger than 180 s: served from the cache, no request.
    job->GetAccount(b.id, [&](const Account& a) { names.push_back(a.name); }, {});
    EXPECT_EQ(job->QueuedCount(), 0u);
    Advance(100);
    job->GetAccount(b.id, [&](const Account& a) { names.push_back(a.name); }, {});
    // Compared without a pump in between: the third caller has its answer although the refresh has
    // not been sent.
    EXPECT_EQ(names, (std::vector<std::string>{"Old Name", "Old Name", "Old Name"}));
    EXPECT_EQ(job->QueuedCount(), 1u);
    Advance(1.25);
    ASSERT_TRUE(Pump([&] { return Batches().size() == 2; }));
    // The second batch has only reached the server at this point. Settling lets its reply arrive
    // before the cache is read again.
    Settle();
    EXPECT_EQ(names.size(), 3u) << "the refresh calls nobody";
    job->GetAccount(b.id, [&](const Account& a) { names.push_back(a.name); }, {});
    EXPECT_EQ(names.back(), "New Name");
}

TEST_F(AccountBulkJobTest, AFailedBatchGivesEveryCallerTheErrorObject) {
    // Replaces the backend's answer for this event, so the request itself fails and not a single
    // id in it.
    server->SetScript("account_get_all", [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "busy"}}}};
    });
    std::vector<std::string> errors;
    for (const char* id : {"p1", "p2"})
        job->GetAccount(id, {}, [&](const std::string& e) { errors.push_back(e); });
    Advance(1.25);
    ASSERT_TRUE(Pump([&] { return errors.size() == 2; }));
    for (const auto& e : errors)
        EXPECT_EQ(Json::parse(e), Json({{"code", "busy"}})) << "the whole object, not its code";
}

TEST_F(AccountBulkJobTest, AnIdTheBackendDoesNotKnowFailsAloneInItsBatch) {
    OtherPlayer& b = AddOther("device-b");
    std::vector<std::string> answers;
    job->GetAccount(
        "no-such-player", [&](const Account&) { answers.push_back("found?"); },
        [&](const std::string& e) { answers.push_back(e); });
    job->GetAccount(b.id, [&](const Account& a) { answers.push_back(a.Id()); }, {});
    Advance(1.25);
    ASSERT_TRUE(Pump([&] { return answers.size() == 2; }));
    // The order is checked too: the known player is answered first although it was asked for
    // second.
    EXPECT_EQ(answers[0], b.id);
    EXPECT_EQ(answers[1], AccountBulkJob::NOT_FOUND);
}

}  // namespace
