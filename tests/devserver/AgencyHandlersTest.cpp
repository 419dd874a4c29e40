// The agency events over real sockets: who may send, what is refused, and a transfer that moves
// chips and gems between two accounts whole or not at all, once per request id.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "WebServiceTestSupport.h"
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/TransactionLog.h"

namespace {

using wstest::ErrorCode;
using wstest::Event;
using wstest::Json;
// Chips and gems.
using Held = std::pair<int64_t, int64_t>;

class AgencyBackend : public wstest::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        agency = Connect();
        agencyId = agency->DeviceLogin("agency-device").value("userId", std::string());
        player = Connect();
        playerId = player->DeviceLogin("player-device").value("userId", std::string());
        ASSERT_FALSE(agencyId.empty());
        ASSERT_FALSE(playerId.empty());
        devserver::AccountProfiles(server->Store().Db()).SetAgency(agencyId, true, 3, 0.05);
        SetBalances(agencyId, 10'000, 50);
        SetBalances(playerId, 100, 1);
    }
    devserver::WebServiceOptions Options() override {
        devserver::WebServiceOptions o = ServerTest::Options();
        o.stepHook = [this](std::string_view at) {
            if (at == "agency_moved" && failAfterMove)
                throw devserver::DatabaseError("disk full");
        };
        return o;
    }

    void SetBalances(const std::string& id, int64_t chips, int64_t gems) {
        auto lock = server->Store().Db().Lock();
        devserver::Statement s(server->Store().Db(),
                               "UPDATE accounts SET chips = ?2, gems = ?3 WHERE id = ?1");
        s.Bind(1, id).Bind(2, chips).Bind(3, gems).Run();
    }
    Held Balances(const std::string& id) {
        auto account = server->Store().AccountById(id);
        return {account->chips, account->gems};
    }
    double Transfers() {
        return devserver::AccountProfiles(server->Store().Db())
            .Get(agencyId)["agency"]["numberTransferAgency"]
            .get<double>();
    }
    Json Rows(const std::string& id) {
        return devserver::TransactionLog::Page(server->Store(), id, 0, 50);
    }
    static Json Transfer(const Json& toId, const Json& chip, const Json& gem) {
        Json members = Json::object();
        if (!toId.is_null())
            members["toId"] = toId;
        if (!chip.is_null())
            members["chip"] = chip;
        if (!gem.is_null())
            members["gem"] = gem;
        return Event("agency_transaction", members);
    }
    // The balance pushes a client received, by message key.
    int Pushes(wstest::Client& client, const char* key) {
        int count = 0;
        while (client.WaitFor(
            [key](const Json& f) { return f.value("messageKey", std::string()) == key; },
            std::chrono::milliseconds(0)))
            ++count;
        return count;
    }

    std::unique_ptr<wstest::Client> agency, player;
    std::string agencyId, playerId;
    std::atomic<bool> failAfterMove{false};
};

TEST_F(AgencyBackend, RefusesWhatIsNotAnAgencysOwnTransferAndMovesNothing) {
    const Json none;
    struct Case {
        const char* what;
        bool fromAgency;
        Json toId, chip, gem;
        const char* code;
    };
    const Case cases[] = {
        {"a sender that is not an agency", false, "@agency", 10, 0, "agency_error_not_agency"},
        {"no receiver", true, none, 10, 0, "invalid_toId"},
        {"an unknown receiver", true, "nobody", 10, 0, "agency_error_user_not_exists"},
        {"the agency itself", true, "@agency", 10, 0, "agency_error_same_id"},
        {"negative chips", true, "@player", -1, 5, "agency_error_negative_currency"},
        {"negative gems", true, "@player", 5, -1, "agency_error_negative_currency"},
        {"both zero", true, "@player", 0, 0, "agency_error_no_input_currency"},
        {"both absent", true, "@player", none, none, "agency_error_no_input_currency"},
        {"more chips than held", true, "@player", 10'001, 0, "agency_error_no_enough_chip"},
        {"more gems than held", true, "@player", 0, 51, "agency_error_no_enough_gem"},
        {"a fraction of a chip", true, "@player", 1.5, 0, "invalid_chip"},
        {"a chip text", true, "@player", "100", 0, "invalid_chip"},
        {"beyond int64 as a float", true, "@player", 1e19, 0, "invalid_chip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json toId = c.toId == "@player"   ? Json(playerId)
                    : c.toId == "@agency" ? Json(agencyId)
                                          : c.toId;
        wstest::Client& from = c.fromAgency ? *agency : *player;
        Json reply = from.Call(Transfer(toId, c.chip, c.gem));
        EXPECT_EQ(ErrorCode(reply), c.code) << reply.dump();
    }
    EXPECT_EQ(Balances(agencyId), (Held{10'000, 50}));
    EXPECT_EQ(Balances(playerId), (Held{100, 1}));
    EXPECT_EQ(Rows(agencyId).size(), 0u);
    EXPECT_EQ(Rows(playerId).size(), 0u);
    EXPECT_EQ(Transfers(), 0.0);
}

TEST_F(AgencyBackend, ATransferMovesBothCurrenciesLogsBothSidesAndCountsOnce) {
    Json reply = agency->Call(Transfer(playerId, 10'000, 5));
    ASSERT_EQ(ErrorCode(reply), "") << reply.dump();
    EXPECT_EQ(Balances(agencyId), (Held{0, 45}));
    EXPECT_EQ(Balances(playerId), (Held{10'100, 6}));
    EXPECT_EQ(Transfers(), 1.0);

    // Both sides hear both of their balances.
    auto chipPush = player->WaitFor([](const Json& f) {
        return f.value("messageKey", std::string()) == "currency_update_chip_msg";
    });
    ASSERT_TRUE(chipPush);
    EXPECT_EQ((*chipPush)["data"]["chip"], 10'100);
    auto gemPush = player->WaitFor([](const Json& f) {
        return f.value("messageKey", std::string()) == "currency_update_gem_msg";
    });
    ASSERT_TRUE(gemPush);
    EXPECT_EQ((*gemPush)["data"]["gem"], 6);
    auto mine = agency->WaitFor([](const Json& f) {
        return f.value("messageKey", std::string()) == "currency_update_chip_msg";
    });
    ASSERT_TRUE(mine);
    EXPECT_EQ((*mine)["data"]["chip"], 0);
    ASSERT_TRUE(agency->WaitFor([](const Json& f) {
        return f.value("messageKey", std::string()) == "currency_update_gem_msg" &&
               f["data"]["gem"] == 45;
    }));

    // The agency's history is its own rows, newest first; the player's rows are the player's.
    Json history = agency->Call(Event("agency_transaction_get"));
    ASSERT_EQ(ErrorCode(history), "") << history.dump();
    const Json& rows = history["scriptData"]["transactions"];
    ASSERT_EQ(rows.size(), 2u) << rows.dump();
    EXPECT_EQ(rows[0]["type"], "GEM");
    EXPECT_EQ(rows[0]["currencyChange"], -5);
    EXPECT_EQ(rows[0]["currency"], 45);
    EXPECT_EQ(rows[1]["type"], "CHIP");
    EXPECT_EQ(rows[1]["currencyChange"], -10'000);
    EXPECT_EQ(rows[1]["currency"], 0);
    for (const Json& row : rows) {
        EXPECT_EQ(row["userId"], agencyId);
        EXPECT_NE(row["log"].get<std::string>().find(playerId), std::string::npos);
    }
    Json theirs = Rows(playerId);
    ASSERT_EQ(theirs.size(), 2u);
    EXPECT_EQ(theirs[0]["currencyChange"], 5);
    EXPECT_EQ(theirs[1]["currencyChange"], 10'000);
    EXPECT_EQ(theirs[1]["currency"], 10'100);
}

TEST_F(AgencyBackend, OnlyChipsOrOnlyGemsMoveAlone) {
    ASSERT_EQ(ErrorCode(agency->Call(Transfer(playerId, 0, 7))), "");
    ASSERT_EQ(ErrorCode(agency->Call(Transfer(playerId, 300, Json()))), "");
    EXPECT_EQ(Balances(agencyId), (Held{9'700, 43}));
    EXPECT_EQ(Balances(playerId), (Held{400, 8}));
    // A zero side leaves no row.
    EXPECT_EQ(Rows(agencyId).size(), 2u);
    EXPECT_EQ(Transfers(), 2.0);
}

TEST_F(AgencyBackend, ARepeatedRequestIdMovesNothingMore) {
    const Json request = Transfer(playerId, 1'000, 2);
    Json first = agency->Call(request);
    ASSERT_EQ(ErrorCode(first), "") << first.dump();
    Json again = agency->Call(request);
    EXPECT_EQ(again, first);
    EXPECT_EQ(Balances(agencyId), (Held{9'000, 48}));
    EXPECT_EQ(Balances(playerId), (Held{1'100, 3}));
    EXPECT_EQ(Transfers(), 1.0);
    EXPECT_EQ(Rows(agencyId).size(), 2u);
    // A new request id is a new transfer.
    ASSERT_EQ(ErrorCode(agency->Call(Transfer(playerId, 1'000, 2))), "");
    EXPECT_EQ(Balances(playerId), (Held{2'100, 5}));
    EXPECT_EQ(Transfers(), 2.0);
}

TEST_F(AgencyBackend, AFailureAfterTheMoveUndoesBothSidesTheRowsAndTheCount) {
    failAfterMove = true;
    Json reply = agency->Call(Transfer(playerId, 1'000, 2));
    EXPECT_EQ(ErrorCode(reply), "server_error") << reply.dump();
    EXPECT_EQ(Balances(agencyId), (Held{10'000, 50}));
    EXPECT_EQ(Balances(playerId), (Held{100, 1}));
    EXPECT_EQ(Rows(agencyId).size(), 0u);
    EXPECT_EQ(Rows(playerId).size(), 0u);
    EXPECT_EQ(Transfers(), 0.0);
    // Nothing undone was announced.
    EXPECT_EQ(Pushes(*player, "currency_update_chip_msg"), 0);
}

TEST_F(AgencyBackend, TheAgencyMarkKeepsTheCountAndCanBeTakenAway) {
    ASSERT_EQ(ErrorCode(agency->Call(Transfer(playerId, 1, 0))), "");
    devserver::AccountProfiles profiles(server->Store().Db());
    profiles.SetAgency(agencyId, true, 4, 0.1);
    Json profile = profiles.Get(agencyId);
    EXPECT_EQ(profile["agency"]["levelAgency"], 4);
    EXPECT_EQ(profile["agency"]["numberTransferAgency"].get<double>(), 1.0);
    profiles.SetAgency(agencyId, false, 0, 0);
    EXPECT_EQ(ErrorCode(agency->Call(Transfer(playerId, 1, 0))), "agency_error_not_agency");
    EXPECT_THROW(profiles.SetAgency("nobody", true, 1, 0), devserver::RequestError);
}

}  // namespace
