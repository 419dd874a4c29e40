// Table chat, gifts, invitations and friends' table status at the local backends, with the
// card tables of the realtime zone telling the web service who sits and watches where:
// recipients, charges, refusals and pushes, each seen by real web and realtime clients.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "devserver/webservice/RoomBook.h"
#include "devserver/webservice/ServiceBooks.h"
#include "platform/engine/Clock.h"

namespace {

using tabletest::Driver;
using tabletest::Json;
using tabletest::ParamObject;
using wstest::ErrorCode;
using wstest::Event;

// Matches a script message frame by its key. The defaults given to value() make a frame without
// these fields a mismatch instead of an exception, and the key is captured by copy so the
// predicate can outlive the argument.
std::function<bool(const Json&)> PushOf(const std::string& key) {
    return [key](const Json& f) {
        return f.value("@class", "") == ".ScriptMessage" && f.value("messageKey", "") == key;
    };
}

// Gives each person two connections, one to the web service and one to the card zone, and lets the
// web service ask the zone about tables and seats. A test acts on one side and checks what arrives
// on the other.
class TableSocial : public tabletest::TableServerTest {
protected:
    // The table pointer is not owned: the driver lives in the base fixture's drivers list. Drivers
    // are held by unique_ptr, so the pointer stays good when that list grows.
    struct Person {
        std::unique_ptr<wstest::Client> web;
        Driver* table = nullptr;
        std::string id;
    };

    void SetUp() override {
        tabletest::TableServerTest::SetUp();
        // Table ids arrive as text. Both checks come before std::stoi, which throws on an empty
        // string or one with no leading number; "12x" is turned down here too, although stoi would
        // read it as 12.
        server->SetTableDirectory([this](const std::string& id) {
            return id.find_first_not_of("0123456789") == std::string::npos && !id.empty() &&
                   zone->HasTable(std::stoi(id));
        });
        // Who sits or watches where is asked of the zone at the time of need, so the web service
        // follows the realtime seats and not a client's claim.
        server->SetCardTables(
            [this](const std::string& accountId) { return zone->CardTableOf(accountId); });
    }
    // Both callbacks reach into the zone, which the base TearDown destroys with the realtime
    // server. They are taken out first, and the web clients are closed while their server still
    // exists.
    void TearDown() override {
        server->SetCardTables({});
        server->SetTableDirectory({});
        people.clear();
        tabletest::TableServerTest::TearDown();
    }

    // Signed in to the web service (its connection kept) and to the zone.
    Person& Add(const std::string& device, int64_t chips = 50'000) {
        auto person = std::make_unique<Person>();
        person->web = Connect();
        const Json reply = person->web->DeviceLogin(device);
        // The order matters: the device login yields the account id and token, DriverFor sets the
        // chips and attaches the handlers, and LogIn needs the driver to be in the drivers list
        // already, because that list is what gets pumped while waiting.
        drivers.push_back(tabletest::DriverFor(reply, server->Store(), chips));
        person->table = drivers.back().get();
        person->id = person->table->accountId;
        LogIn(*person->table);
        people.push_back(std::move(person));
        // The Person sits on the heap, so this reference stays valid when later Add calls grow the
        // list.
        return *people.back();
    }

    static ParamObject Quick(int32_t tableType) {
        ParamObject p;
        p.PutInt("v", 0).PutInt("tableType", tableType).PutInt("gameType", 0);
        return p;
    }
    // The driver takes its tableId from the server's t.1 answer, which has arrived once Sync
    // returns; -1 still there means that no seat was given. A failed assertion here leaves this
    // helper but not the calling test.
    void Sit(Person& p, int32_t tableType = 0) {
        p.table->Send("t.1", Quick(tableType));
        Sync();
        ASSERT_GE(p.table->tableId, 0) << "no seat for " << p.id;
    }
    // A watcher is sent in by table id, so someone must be seated there first for the test to know
    // the id.
    void Watch(Person& p, int32_t tableId) {
        ParamObject watch;
        watch.PutInt("tableId", tableId);
        p.table->Send("t.24", watch);
        Sync();
    }

    // The list of players is sent empty on purpose: the recipients have to come from the seats the
    // zone reports, not from the sender.
    static Json Chat(Person& p, const std::string& text) {
        return p.web->Call(Event("room_chat", {{"message", text}, {"allPlayers", Json::array()}}));
    }
    static Json Gift(Person& p, const std::string& giftId, const Json& to) {
        return p.web->Call(Event("room_gift_send", {{"giftId", giftId}, {"toPlayerIds", to}}));
    }
    // Whether a push of the key reached the person before a marker pushed now (each
    // connection keeps its order, so nothing of the key is still on its way).
    bool Heard(Person& p, const std::string& key) {
        // The counter makes every marker key new, so a marker from an earlier call cannot be taken
        // for this one.
        const std::string marker = "marker-" + std::to_string(++_markers);
        server->Push(p.id, marker, Json::object());
        if (!p.web->WaitFor(PushOf(marker))) {
            ADD_FAILURE() << "no marker for " << p.id;
        }
        // Looks through the frames kept by the client, so a push that came in well before this
        // call counts as heard as well.
        for (const Json& f : p.web->frames) {
            if (PushOf(key)(f)) {
                return true;
            }
        }
        return false;
    }
    // A request is accepted by the account id of the person who sent it, so b passes a's id as
    // friendRequestId.
    void MakeFriends(Person& a, Person& b) {
        ASSERT_EQ(ErrorCode(a.web->Call(Event("friend_request_send", {{"toUserId", b.id}}))), "");
        ASSERT_EQ(
            ErrorCode(b.web->Call(Event("friend_request_accept", {{"friendRequestId", a.id}}))),
            "");
    }

    std::vector<std::unique_ptr<Person>> people;

private:
    int _markers = 0;
};

TEST_F(TableSocial, ChatReachesThePlayersAndWatchersOfTheSendersTableOnly) {
    Person& a = Add("chat-a");
    Person& b = Add("chat-b");
    Person& w = Add("chat-watcher");
    Person& other = Add("chat-other");
    Sit(a);
    Sit(b);
    ASSERT_EQ(a.table->tableId, b.table->tableId);
    Watch(w, a.table->tableId);
    // Asking for another table type is what puts this player at a different table; the assertion
    // below makes sure of it, since the silence checked at the end would otherwise prove nothing.
    Sit(other, 1);
    ASSERT_NE(other.table->tableId, a.table->tableId);

    // Control characters go, the bad word is masked again, the markup stays text.
    ASSERT_EQ(ErrorCode(Chat(a, "hi\x01 <b>badword</b>\n")), "");
    // The sender is in the list too: a player's own line comes back as a push, just as it reaches
    // the others.
    for (Person* p : {&a, &b, &w}) {
        auto line = p->web->WaitFor(PushOf("room_chat_msg"));
        ASSERT_TRUE(line) << p->id;
        EXPECT_EQ((*line)["data"]["fromId"], a.id);
        // Both \x01 and the closing newline are gone, and the seven letters of the bad word have
        // become seven stars.
        EXPECT_EQ((*line)["data"]["message"], "hi <b>*******</b>");
        EXPECT_EQ((*line)["data"]["who"], server->Store().AccountById(a.id)->name);
    }
    EXPECT_FALSE(Heard(other, "room_chat_msg"));
}

TEST_F(TableSocial, ChatRefusalsChangeNothing) {
    Person& a = Add("refuse-a");
    Person& away = Add("refuse-away");
    Sit(a);
    EXPECT_EQ(ErrorCode(Chat(away, "hello")), "not_in_table");
    // A client's word that it sits somewhere counts for nothing at a card table.
    ASSERT_EQ(ErrorCode(away.web->Call(
                  Event("room_join_new", {{"tableId", std::to_string(a.table->tableId)},
                                          {"gameType", "krvo"},
                                          {"tableType", "0"}}))),
              "");
    EXPECT_EQ(ErrorCode(Chat(away, "hello")), "not_in_table");
    // The join above was answered without an error, yet the room book holds no seat for this
    // account.
    EXPECT_FALSE(devserver::RoomBook(server->Store()).SeatOf(away.id));

    // The sender of these lines is seated, so the refusals come from the text itself and not from
    // a missing table.
    const struct {
        const char* name;
        std::string text;
        const char* code;
    } cases[] = {
        {"nothing but controls", "\x01\x02\t", "invalid_message"},
        {"a huge message", std::string(30'000, 'x'), "message_too_long"},
        {"201 characters", std::string(201, 'a'), "message_too_long"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorCode(Chat(a, c.text)), c.code) << c.name;
    }
    // A sender hears its own accepted lines, so silence here shows that none of the refused ones
    // went out.
    EXPECT_FALSE(Heard(a, "room_chat_msg"));
}

// Five lines in a row pass and the sixth is refused. One second later a single line passes and the
// next is refused again, so a second gives back one line and not the full five.
TEST_F(TableSocial, AChatFloodIsRefusedUntilTheAllowanceComesBack) {
    Person& a = Add("flood-a");
    Sit(a);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(ErrorCode(Chat(a, "line " + std::to_string(i))), "") << i;
    }
    EXPECT_EQ(ErrorCode(Chat(a, "one too many")), "chat_too_fast");
    // The chat allowance follows engine::Clock, not the stepped clock that drives the card tables,
    // so this is the clock to move.
    engine::Clock::AdvanceMs(1'000);
    EXPECT_EQ(ErrorCode(Chat(a, "after a second")), "");
    EXPECT_EQ(ErrorCode(Chat(a, "again at once")), "chat_too_fast");
}

TEST_F(TableSocial, AGiftIsPaidOncePerReceiverAtTheTableAndShownToEveryoneThere) {
    Person& a = Add("gift-a");
    Person& b = Add("gift-b");
    Person& c = Add("gift-c");
    Person& w = Add("gift-watcher");
    Person& other = Add("gift-other");
    Sit(a);
    Sit(b);
    Sit(c);
    Watch(w, a.table->tableId);
    Sit(other, 1);
    // Set once everyone is seated, so sitting down still happens with the default 50,000. Two
    // receivers at 1,000 each take 2,000 of the 2,500 and leave 500.
    SetChips(a.id, 2'500);
    // The sender, someone at another table and a made-up bot id are dropped: two pay 1,000.
    Json reply = Gift(a, "gift_rose", Json::array({b.id, c.id, a.id, other.id, "bot-1", b.id}));
    ASSERT_EQ(ErrorCode(reply), "") << reply.dump();
    // b is named twice but listed and charged once; the receivers keep the order of the request.
    EXPECT_EQ(reply["scriptData"]["toPlayerIds"], Json::array({b.id, c.id}));
    EXPECT_EQ(Chips(a.id), 500);
    // Everyone at the table, sender and watcher included, gets one push per receiver: four people
    // with two pushes each, b's before c's. The inner loop depends on that order.
    for (Person* p : {&a, &b, &c, &w}) {
        for (const std::string& to : {b.id, c.id}) {
            auto shown = p->web->WaitFor(PushOf("send_ingame_gift_msg"));
            ASSERT_TRUE(shown) << p->id;
            EXPECT_EQ((*shown)["data"]["toId"], to);
            EXPECT_EQ((*shown)["data"]["fromId"], a.id);
        }
    }
    EXPECT_FALSE(Heard(other, "send_ingame_gift_msg"));
    EXPECT_EQ(devserver::ServiceBooks::PlayerValue(server->Store(), "gift.held", c.id)["giftId"],
              "gift_rose");

    // Refusals: nothing charged, nothing held.
    const Json held = devserver::ServiceBooks::PlayerValue(server->Store(), "gift.held", b.id);
    // The same id a thousand times would shrink to one receiver if duplicates were merged first.
    // That one rose would cost 1,000 against 500 chips, so the invalid_toPlayerIds answer shows
    // the list being refused before any price is weighed.
    std::vector<Json> thousand;
    for (int i = 0; i < 1000; ++i) {
        thousand.push_back(b.id);
    }
    const struct {
        const char* name;
        const char* giftId;
        Json to;
        const char* code;
    } cases[] = {
        {"cannot pay both", "gift_rose", Json::array({b.id, c.id}), "not_enough_chip"},
        {"an unknown gift", "gift_gold", Json::array({b.id}), "gift_not_exists"},
        {"1000 targets", "gift_rose", Json(thousand), "invalid_toPlayerIds"},
        {"only another table", "gift_rose", Json::array({other.id}), "invalid_toPlayerIds"},
        {"only a bot", "gift_rose", Json::array({"bot-1"}), "invalid_toPlayerIds"},
        {"VIP gift without VIP", "gift_ring", Json::array({b.id}), "gift_vip_only"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(ErrorCode(Gift(a, k.giftId, k.to)), k.code) << k.name;
    }
    // Still the 500 left by the one accepted gift.
    EXPECT_EQ(Chips(a.id), 500);
    EXPECT_EQ(devserver::ServiceBooks::PlayerValue(server->Store(), "gift.held", b.id), held);
}

TEST_F(TableSocial, AnInvitationNamesTheSendersOwnTable) {
    Person& a = Add("invite-a");
    Person& seated = Add("invite-seated");
    Person& free = Add("invite-free");
    Person& gone = Add("invite-gone");
    Sit(a);
    Sit(seated);
    // Dropping the client closes its connection, but the server notices that a little later.
    // Without the wait, the offline case below could still find this player online.
    gone.web.reset();
    ASSERT_TRUE(wstest::PumpUntil([&] { return !server->IsOnline(gone.id); }));

    // The table fields sent here are all false. The push must carry the sender's real table id,
    // krvo and type 0 in place of 999, baucua and 5.
    Json invite = Event(
        "room_invite_new",
        {{"targetId", free.id}, {"tableId", "999"}, {"gameType", "baucua"}, {"tableType", "5"}});
    ASSERT_EQ(ErrorCode(a.web->Call(invite)), "");
    auto got = free.web->WaitFor(PushOf("room_invite_msg"));
    ASSERT_TRUE(got);
    EXPECT_EQ((*got)["data"], (Json{{"fromId", a.id},
                                    {"tableId", std::to_string(a.table->tableId)},
                                    {"gameType", "krvo"},
                                    {"tableType", "0"}}));

    // The inviter is part of each case, because the last one needs a sender who sits at no table;
    // the others are sent by a, who is seated.
    const struct {
        const char* name;
        Person* from;
        std::string target;
        const char* code;
    } cases[] = {
        {"oneself", &a, a.id, "invalid_targetId"},
        {"someone at the table", &a, seated.id, "target_in_table"},
        {"an offline player", &a, gone.id, "target_offline"},
        {"from no table", &free, a.id, "not_in_table"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorCode(c.from->web->Call(Event("room_invite_new", {{"targetId", c.target}}))),
                  c.code)
            << c.name;
    }
}

TEST_F(TableSocial, FriendsHearWhenTheRealtimeServerSeatsAndUnseatsAPlayer) {
    Person& a = Add("status-a");
    Person& b = Add("status-b");
    // The friendship comes before the first seat, so that there is a friend to tell when b sits
    // down.
    MakeFriends(a, b);
    // Waits for the next status push and hands back its data. If none comes, the null result
    // equals none of the expected values, so the check fails without reading an absent push.
    auto status = [&] {
        auto pushed = a.web->WaitFor(PushOf("friend_table_status_msg"));
        return pushed ? (*pushed)["data"] : Json();
    };
    Sit(b);
    // Saved as text now, because the driver sets its tableId back to -1 when b leaves.
    const std::string table = std::to_string(b.table->tableId);
    Json seated = status();
    EXPECT_EQ(
        seated,
        (Json{{"friendId", b.id}, {"tableId", table}, {"gameType", "krvo"}, {"tableType", "0"}}));
    // Asking for the friend list gives the same table as the push did, so a client that signs in
    // later can learn it as well.
    Json list = a.web->Call(Event("friend_get"));
    EXPECT_EQ(list["scriptData"]["friends"][0]["tableId"], table);

    b.table->Send("t.2");
    Sync();
    // An empty tableId is how a friend is told that the player left the table.
    EXPECT_EQ(status()["tableId"], "");

    // A dropped realtime connection unseats the player between games, and the friend hears.
    Sit(b);
    EXPECT_EQ(status()["tableId"], std::to_string(b.table->tableId));
    // No t.2 is sent this time; the lost connection alone has to free the seat.
    b.table->client.Disconnect();
    EXPECT_EQ(status()["tableId"], "");
}

}  // namespace
