// Table chat, gifts, invitations, friends' table status and the key player's start between the
// app and other people (protocol drivers with their own web connections) at the local
// server's real card tables, the web service taking who is where from the realtime zone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RealTableWorld.h"
#include "backend/ConfigManager.h"
#include "backend/FriendManager.h"
#include "backend/GiftManager.h"
#include "backend/TableService.h"
#include "backend/WebserviceManager.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/ui/Canvas.h"
#include "table/FriendInviteItem.h"
#include "table/GiftEffect.h"
#include "table/GiftEffectController.h"
#include "table/InGame.h"
#include "table/InGameChat.h"
#include "table/InGameChatItem.h"
#include "table/InGameInvitePopup.h"
#include "table/InGameScene.h"
#include "table/Player.h"
#include "table/QuickInGameChatPopup.h"
#include "table/Seat.h"
#include "table/SendChatView.h"
#include "table/TableTemplates.h"
#include "table/WaitingPopup.h"

namespace realtimetest {
namespace {

using platform::ParamObject;
using wstest::ErrorCode;

// Plays table events between the app and other people over two routes: table commands through each
// person's driver, and web calls and pushes through their own web client. The fixture gives the
// web service a lookup into the card zone, so where somebody sits decides what reaches them. Tests
// seat the app with `SeatApp` and others with `Add` and `Sit`, act on one side, then look for the
// effect on the other. Pushes pile up in each client's `frames`, where `WaitPush` and `Heard`
// search them with the match built here from the message key.
std::function<bool(const Json&)> PushOf(const std::string& key) {
    return [key](const Json& f) {
        return f.value("@class", "") == ".ScriptMessage" && f.value("messageKey", "") == key;
    };
}

class TableSocialEndToEnd : public RealTableWorld {
protected:
    // Someone other than the app, with one account on two connections. The driver is borrowed from
    // `Sign`, while the web client belongs to this struct, so one connection can drop and the
    // other stay up.
    struct Person {
        tabletest::Driver* table = nullptr;
        std::unique_ptr<wstest::Client> web;
        std::string id;
    };

    void SetUp() override {
        RealTableWorld::SetUp();
        // A fatal failure in the base's set-up returns only from that function, so it has to be
        // checked here before `web` and `cardZone` are used.
        if (HasFatalFailure()) {
            return;
        }
        krvo::RegisterTableTemplates();
        // The lookup keeps its own copy of `cardZone` and is called for an account id whenever the
        // web service needs that person's table.
        web->SetCardTables(
            [zone = cardZone](const std::string& id) { return zone->CardTableOf(id); });
        (void)krvo::GiftManager::Instance();
        (void)krvo::FriendManager::Instance();
    }
    void TearDown() override {
        // The lookup reaches into the card zone and the people's clients are connected to the web
        // service, so both go before the base takes the servers down.
        web->SetCardTables({});
        people.clear();
        RealTableWorld::TearDown();
    }

    // Signs the same device in at the card table and at the web service and checks that both name
    // one account. The people are held by pointer, so the reference returned stays good when more
    // are added.
    Person& Add(const std::string& device) {
        auto person = std::make_unique<Person>();
        person->table = &Sign(device);
        person->id = person->table->accountId;
        person->web = std::make_unique<wstest::Client>(web->Port());
        EXPECT_EQ(person->web->DeviceLogin(device).value("userId", std::string()), person->id);
        people.push_back(std::move(person));
        return *people.back();
    }
    // Names only the kind of table, not a table id, so tests that need a shared table compare ids
    // afterwards. Type 1 serves to place somebody away from the app, which sits at type 0.
    void Sit(Person& p, int32_t tableType = 0) {
        p.table->Send(
            "t.1",
            ParamObject().PutInt("v", 0).PutInt("tableType", tableType).PutInt("gameType", 0));
        ASSERT_TRUE(PumpAll([&] { return p.table->seat >= 0; }));
        Sync();
    }
    // The app seated, and the real table scene in place of the stand-in the controller loads.
    void SeatApp() {
        table.Join(0, 0, 0);
        // Both are needed: the seat number for turning the seats, and the loaded scene as the
        // place the real tree is built into.
        ASSERT_TRUE(PumpAll([&] {
            return game.MyPlayerId() >= 0 &&
                   engine::Scenes::ActiveName() == krvo::SceneConfig::IN_GAME;
        }));
        Settle();
        engine::RectTransform& root = engine::CreateUiObject("InGame");
        root.SetAnchoredPosition({640, 360});
        root.SetSizeDelta({1280, 720});
        root.Object().AddComponent<engine::Canvas>();
        krvo::BuildInGameScene(root.Object());
        engineLoop->Step();
        engineLoop->Step();
        // The join was handled before this tree existed, so the seats are turned here by hand to
        // bring the own one to the bottom.
        for (krvo::Seat* seat : root.Object().GetComponentsInChildren<krvo::Seat>(true)) {
            seat->Rotate(game.MyPlayerId());
        }
        ASSERT_NE(krvo::InGame::Instance(), nullptr);
    }
    // The next push of the key to the person, the app's frames running meanwhile.
    std::optional<Json> WaitPush(Person& p, const std::string& key) {
        std::optional<Json> found;
        // The result of the pump is dropped: if the time runs out, `found` stays empty and the
        // caller's assertion reports it.
        PumpAll([&] {
            auto& frames = p.web->frames;
            for (size_t i = 0; i < frames.size(); ++i) {
                if (PushOf(key)(frames[i])) {
                    found = frames[i];
                    // The match is taken out, so another wait for the same key finds the next push
                    // and not this one again. Frames with other keys stay for later waits.
                    frames.erase(frames.begin() + static_cast<long>(i));
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    // Whether a push of the key reached the person before a marker pushed now.
    bool Heard(Person& p, const std::string& key) {
        // Pushes to one client arrive in order, so once the marker is in, a key not found was
        // never sent and isn't merely late. This lets a test prove silence without waiting for a
        // timeout.
        web->Push(p.id, "marker", Json::object());
        EXPECT_TRUE(p.web->WaitFor(PushOf("marker")));
        for (const Json& f : p.web->frames) {
            if (PushOf(key)(f)) {
                return true;
            }
        }
        return false;
    }
    // Counts the app's requests of one kind since the service started. Tests note the number, act,
    // and wait for it to grow, so earlier requests don't matter.
    size_t Asked(const std::string& eventKey) const {
        size_t count = 0;
        for (const auto& f : web->Received()) {
            count += f.eventKey == eventKey ? 1 : 0;
        }
        return count;
    }
    // Every reply to what the app sent before now has come back: the app's connection answers
    // in order, so a later request's answer comes after them.
    void AnsweredSoFar() {
        bool answered = false;
        // Success and failure both set the flag, since only the arrival of a reply matters here.
        krvo::AccountManager::Instance().UpdateMyAccount([&](const auto&) { answered = true; },
                                                         [&](const auto&) { answered = true; });
        ASSERT_TRUE(PumpAll([&] { return answered; }));
    }
    // The place on the screen where the account is shown, or -1 if it has no panel or seat. The
    // own place is 0, so a test asking for more than 0 rules out both the app itself and a missing
    // player.
    int32_t SlotOf(const std::string& accountId) {
        const krvo::Player* panel = krvo::InGame::Instance()->FindPlayerByAccountId(accountId);
        return panel != nullptr && panel->GetSeat() != nullptr ? panel->GetSeat()->Index() : -1;
    }

    krvo::TableManager& table = krvo::TableManager::Instance();
    krvo::GameManager& game = krvo::GameManager::Instance();
    std::vector<std::unique_ptr<Person>> people;
};

TEST_F(TableSocialEndToEnd, ChatAndAGiftReachTheTableOnlyAndEachBalanceMovesOnce) {
    SeatApp();
    Person& player = Add("e2e-player");
    Sit(player);
    ASSERT_EQ(player.table->tableId, table.Id);
    Person& watcher = Add("e2e-watcher");
    // Joins by table id as a spectator and so never gets a seat, which is why `Sit` isn't used and
    // the spectator count is awaited below.
    watcher.table->Send("t.24", ParamObject().PutInt("tableId", table.Id));
    Person& other = Add("e2e-other");
    Sit(other, 1);
    ASSERT_TRUE(PumpAll([&] { return table.NumberSpectator == 1; }));

    krvo::TableService& tables = krvo::TableService::Instance();
    tables.SendMessage("Xin chào cả bàn!", tables.GetAllAccountIdOnTable(), {}, {});
    krvo::InGameChat* chat =
        krvo::InGame::Instance()->Object().GetComponentInChildren<krvo::InGameChat>();
    // No frame has run since the send, so this bubble can't come from the server's push.
    ASSERT_NE(chat->Newest(0), nullptr) << "the own bubble shows at once";
    for (Person* p : {&player, &watcher}) {
        auto line = WaitPush(*p, "room_chat_msg");
        ASSERT_TRUE(line) << p->id;
        EXPECT_EQ((*line)["data"]["message"], "Xin chào cả bàn!");
        EXPECT_EQ((*line)["data"]["fromId"], myId);
    }
    // Asked only after the people at the table have received the line, so it has already been
    // handed out.
    EXPECT_FALSE(Heard(other, "room_chat_msg"));

    // The other player's line comes back as a bubble at that player's seat.
    ASSERT_EQ(ErrorCode(player.web->Call(wstest::Event("room_chat", {{"message", "chào"}}))), "");
    // Effects and bubbles are stored by place on the screen, so the player's place is needed for
    // both.
    const int32_t slot = SlotOf(player.id);
    ASSERT_GT(slot, 0);
    ASSERT_TRUE(PumpAll([&] { return chat->Newest(slot) != nullptr; }));
    EXPECT_EQ(chat->Newest(slot)->ShownText(), "chào");

    const int64_t mine = StoreChips(myId);
    const int64_t theirs = StoreChips(player.id);
    krvo::GiftManager::Instance().SendGift("gift_rose", {player.id}, {}, {});
    krvo::GiftEffectController* gifts = krvo::GiftEffectController::Instance();
    ASSERT_TRUE(PumpAll([&] { return gifts->giftEffects[static_cast<size_t>(slot)].Get(); }));
    auto shown = WaitPush(watcher, "send_ingame_gift_msg");
    ASSERT_TRUE(shown);
    EXPECT_EQ((*shown)["data"]["toId"], player.id);
    Settle();
    // The rose costs the sender 1000 chips and gives the receiver none.
    EXPECT_EQ(StoreChips(myId), mine - 1'000);
    EXPECT_EQ(StoreChips(player.id), theirs);
    // The app's own copy must show the same single charge; taking the price off locally and again
    // with the server's answer would leave it at `mine` - 2000.
    EXPECT_EQ(krvo::AccountManager::Instance().MyAccount.chip, mine - 1'000);
}

TEST_F(TableSocialEndToEnd, AnInvitationNamesTheRealTableAndTheAppSitsThere) {
    Person& host = Add("e2e-host");
    Sit(host);
    std::optional<krvo::TableService::IngameInviteMessage> invite;
    auto s = krvo::TableService::Instance().InviteTableHandler.Subscribe(
        [&](const krvo::TableService::IngameInviteMessage& m) { invite = m; });
    // The host names another table; the invitation names the host's.
    ASSERT_EQ(
        ErrorCode(host.web->Call(wstest::Event(
            "room_invite_new", {{"targetId", myId}, {"tableId", "424242"}, {"gameType", "krvo"}}))),
        "");
    ASSERT_TRUE(PumpAll([&] { return invite.has_value(); }));
    EXPECT_EQ(invite->fromId, host.id);
    // The number the host sent, 424242, must not come through: the service fills in the table
    // where the host really sits.
    EXPECT_EQ(invite->tableId, std::to_string(host.table->tableId));
    EXPECT_EQ(invite->gameType, "krvo");
    // The invitation carries its numbers as text. The app joins with nothing but these values, so
    // ending at the host's table proves them right.
    table.JoinTable(std::stoi(invite->tableType), std::stoi(invite->tableId));
    ASSERT_TRUE(PumpAll([&] { return game.MyPlayerId() >= 0; }));
    EXPECT_EQ(table.Id, host.table->tableId);
}

TEST_F(TableSocialEndToEnd, AFriendsInviteButtonShowsOnceTheyLeaveTheirTableAlsoByADrop) {
    Person& friendOf = Add("e2e-friend");
    ASSERT_EQ(
        ErrorCode(friendOf.web->Call(wstest::Event("friend_request_send", {{"toUserId", myId}}))),
        "");
    krvo::FriendManager& friends = krvo::FriendManager::Instance();
    friends.AcceptFriend(friendOf.id);
    ASSERT_TRUE(PumpAll([&] { return friends.IsFriend(friendOf.id); }));
    Sit(friendOf, 1);
    // The friend's game type is filled once the web service reports them at a table, so waiting
    // for it makes sure the row starts from "playing".
    ASSERT_TRUE(PumpAll([&] { return !friends.FindFriend(friendOf.id)->gameType.empty(); }));

    SeatApp();
    krvo::InGameInvitePopup::ShowPopup();
    krvo::InGameInvitePopup* popup = nullptr;
    ASSERT_TRUE(PumpAll([&] {
        // Until the popup is up, the last popup may be none or of another type; the cast then
        // gives null and the pump goes on. The rows come later still, and the first one is read
        // below.
        popup = dynamic_cast<krvo::InGameInvitePopup*>(
            krvo::PopupController::Instance()->GetLastPopup());
        return popup != nullptr && !popup->Rows().empty();
    }));
    krvo::FriendInviteItem* row = popup->Rows()[0];
    EXPECT_FALSE(row->IsInviteShown()) << "the friend plays at another table";

    // Leaves by command, while the connection stays open.
    friendOf.table->Send("t.2");
    ASSERT_TRUE(PumpAll([&] { return row->IsInviteShown(); }));
    // Seated once more, so that the button's return after the drop is a change and not left over
    // from the leave.
    Sit(friendOf, 1);
    ASSERT_TRUE(PumpAll([&] { return !row->IsInviteShown(); }));
    // No leave command is sent this time, so the server has to notice the closed connection and
    // pass the change on.
    friendOf.table->client.Disconnect();
    ASSERT_TRUE(PumpAll([&] { return row->IsInviteShown(); })) << "a dropped connection";

    row->Invite();
    // Only the table connection was dropped; the invitation comes over the web client, which is
    // still connected.
    auto got = WaitPush(friendOf, "room_invite_msg");
    ASSERT_TRUE(got);
    EXPECT_EQ((*got)["data"]["tableId"], std::to_string(table.Id));
    EXPECT_TRUE(row->IsSentShown());
}

TEST_F(TableSocialEndToEnd, TheKeyPlayersStartStartsTheGameAndNoOneElsesDoes) {
    SeatApp();
    Person& guest = Add("e2e-guest");
    Sit(guest);
    // The app sat down first and holds the key, so the guest's start below must be ignored.
    ASSERT_EQ(table.PlayerKey, game.MyPlayerId());
    guest.table->Send("t.9");
    Sync();
    // Gives the server's clock two seconds in which a wrongly accepted start would deal to the
    // guest.
    Step(2'000);
    EXPECT_EQ(guest.table->Count("g.2"), 0u) << "a start from someone not the key";

    krvo::WaitingPopup* popup = krvo::WaitingPopup::ShowPopup();
    ASSERT_NE(popup, nullptr);
    int frames = 0;
    // The count is tested first, so the button isn't looked at until the pump has passed more than
    // 200 times. It must be usable then, not just in the popup's first frames.
    ASSERT_TRUE(PumpAll([&] { return ++frames > 200 && popup->StartButton()->Interactable(); }));
    popup->StartButton()->OnClick.Raise();
    // The click switches the button off at once, so a second start can't be pressed while the
    // server answers.
    EXPECT_FALSE(popup->StartButton()->Interactable());
    Sync();
    // Moves the clock a second at a time, five at most, and stops as soon as the guest is dealt
    // cards.
    for (int i = 0; i < 5 && guest.table->Count("g.2") == 0; ++i) {
        Step(1'000);
    }
    EXPECT_GT(guest.table->Count("g.2"), 0u) << "the deal after the key player's start";
}

TEST_F(TableSocialEndToEnd, QuickChatListsTheConfiguredSentencesAndSendsTheChosenOne) {
    krvo::WebserviceManager* registry = krvo::WebserviceManager::Instance();
    // The configuration read below comes from the web service, so the services must be ready
    // before the sentences are asked for.
    registry->InitRequiteService();
    ASSERT_TRUE(PumpAll([&] { return registry->IsInitService(); }));
    SeatApp();
    Person& player = Add("e2e-quick");
    Sit(player);
    const std::vector<std::string> sentences =
        krvo::ConfigManager::Instance().App()->chat_sentences;
    // The second sentence is sent below, so with fewer than two the test must stop here.
    ASSERT_GE(sentences.size(), 2u);
    EXPECT_EQ(sentences[0], "Xin chào cả bàn! / Hello, everyone!");
    auto* popup =
        dynamic_cast<krvo::QuickInGameChatPopup*>(krvo::QuickInGameChatPopup::ShowPopup());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(PumpAll([&] { return !popup->GetSendChatView()->Items().empty(); }));
    const auto items = popup->GetSendChatView()->Items();
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(items.size(), sentences.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->message, sentences[i]);
    }
    // Taking the second row and not the first shows that the sentence sent belongs to the button
    // pressed.
    items[1]->SendButton()->OnClick.Raise();
    EXPECT_TRUE(popup->IsHidden());
    auto line = WaitPush(player, "room_chat_msg");
    ASSERT_TRUE(line);
    EXPECT_EQ((*line)["data"]["message"], sentences[1]);
}

TEST_F(TableSocialEndToEnd, LateRepliesFindTheirViewsGoneAndDoNothing) {
    SeatApp();
    Person& player = Add("e2e-late");
    Sit(player);
    // The held gifts asked for, and the scene gone before the answer.
    const size_t gifts = Asked("room_gift_all");
    // Raising the event makes the scene ask for the gifts. The scene is destroyed straight after,
    // with no frame in between, so the reply is bound to come too late.
    krvo::TableManager::Instance().InitPlayerHandler.Raise();
    engine::Destroy(krvo::InGame::Instance()->Object());
    // Without this the test could pass with no request made, and so no late reply to survive.
    ASSERT_TRUE(PumpAll([&] { return Asked("room_gift_all") > gifts; }));
    AnsweredSoFar();
    EXPECT_EQ(krvo::GiftEffectController::Instance(), nullptr);

    // A friend's row asks for the account, and the popup is closed before the answer.
    krvo::FriendManager::Instance().Friends = {{player.id, "Friend", 0, true, "", "", ""}};
    const size_t accounts = Asked("account_get_all");
    krvo::InGameInvitePopup::ShowPopup();
    ASSERT_TRUE(PumpAll([&] {
        auto* popup = dynamic_cast<krvo::InGameInvitePopup*>(
            krvo::PopupController::Instance()->GetLastPopup());
        return popup != nullptr && !popup->Rows().empty();
    }));
    // The row exists by now and its request is on the way or about to be; closing here removes the
    // view that the reply is meant for.
    krvo::PopupController::Instance()->HideAnyPopup();
    ASSERT_TRUE(PumpAll([&] { return Asked("account_get_all") > accounts; }));
    AnsweredSoFar();
    // The reply has been handled by this point, and it must not have brought a popup back.
    EXPECT_FALSE(krvo::PopupController::Instance()->HasActivePopup());
}

}  // namespace
}  // namespace realtimetest
