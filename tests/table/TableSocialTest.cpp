// The table scene's chat bubbles, chat popups, gifts, info box, waiting popup and invite list as
// the app builds them, fed the table commands and the services' events on a manual clock.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/FriendManager.h"
#include "backend/GiftManager.h"
#include "backend/TableService.h"
#include "engine/EngineTestSupport.h"
#include "foundation/LanguageManager.h"
#include "platform/TempFolder.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/prefs/PreferenceStore.h"
#include "table/Clock.h"
#include "table/FriendInviteItem.h"
#include "table/GameManager.h"
#include "table/GiftBox.h"
#include "table/GiftEffect.h"
#include "table/GiftEffectController.h"
#include "table/GiftItem.h"
#include "table/GiftPopup.h"
#include "table/InGame.h"
#include "table/InGameChat.h"
#include "table/InGameChatItem.h"
#include "table/InGameChatPopup.h"
#include "table/InGameChatPopupItem.h"
#include "table/InGameInvitePopup.h"
#include "table/InGameScene.h"
#include "table/Player.h"
#include "table/Seat.h"
#include "table/TableInfoBox.h"
#include "table/TableManager.h"
#include "table/TableTemplates.h"
#include "table/WaitingPopup.h"
#include "ui/popups/PopupController.h"

namespace {

using platform::ParamArray;
using platform::ParamObject;

// Drives the table scene from outside: commands go in through TableManager::OnReponseExtension,
// chat and gift events through the service handlers, and the tests read the resulting components.
// A test starts with Join, which calls Build itself, so scene, chat, info and seats are null until
// then.
class TableSocial : public enginetest::EngineTest {
protected:
    TableSocial() {
        // Preferences go to a file in this fixture's own folder, so stored values do not pass
        // between tests. The fixed resolution and random seed make positions and random choices
        // repeat from run to run.
        platform::PreferenceStore::UseFile(_folder.Path() / "prefs.sqlite");
        engine::Screen::SetResolution(1280, 720);
        engine::Random::Seed(7);
        krvo::RegisterTableTemplates();
        krvo::AccountManager::Instance().MyAccount.id = "me";
        // The links stand in for the app's dialogs and write to shown instead. A message leaves
        // its content there, while a lack of chips or gems leaves the fixed words "no money" or
        // "no gem", so a test can tell which refusal came.
        krvo::InGame::SetLinks(
            {.addSaveMoney = {},
             .message = [this](const std::string&,
                               const std::string& content) { shown.push_back(content); },
             .notEnoughMoney = [this] { shown.push_back("no money"); },
             .notEnoughGem =
                 [this] {
                     shown.push_back("no gem");
                 }});
    }
    ~TableSocial() override {
        // The links capture this, so they must be replaced by empty ones before the fixture's
        // members go; a later call would otherwise write into a destroyed shown.
        krvo::InGame::SetLinks({});
        engine::Screen::Reset();
    }

    // Builds the scene on a 1280 by 720 canvas root centred at 640, 360, then runs two frames
    // before the components are looked up. The root's size matches the resolution set in the
    // constructor.
    void Build() {
        engine::RectTransform& root = engine::CreateUiObject("InGame");
        root.SetAnchoredPosition({640, 360});
        root.SetSizeDelta({1280, 720});
        root.Object().AddComponent<engine::Canvas>();
        krvo::BuildInGameScene(root.Object());
        core.Step();
        core.Step();
        scene = krvo::InGame::Instance();
        ASSERT_NE(scene, nullptr);
        chat = root.Object().GetComponentInChildren<krvo::InGameChat>();
        info = root.Object().GetComponentInChildren<krvo::TableInfoBox>();
        for (krvo::Seat* seat : root.Object().GetComponentsInChildren<krvo::Seat>(true)) {
            // Seats are filed under their own Index(), not in the order the search finds them, so
            // seats[2] is the seat with index 2. The array has room for indexes 0 to 3.
            seats[static_cast<size_t>(seat->Index())] = seat;
        }
    }

    // A person at a server seat: "me" for the own seat, else "p" + seat.
    static ParamObject Record(int32_t seat, bool myself) {
        // Seat 2 of another player gives id "p2" and name "P 2", and these ids are what Say and
        // Gift take as sender and receiver. The own record uses "me", the same id the constructor
        // gives MyAccount, and sets "m".
        ParamObject record;
        record.PutInt("p", seat)
            .PutUtfString("i", myself ? "me" : "p" + std::to_string(seat))
            .PutUtfString("n", myself ? "Me" : "P " + std::to_string(seat))
            .PutLong("c", 100000)
            .PutBool("npc", false)
            .PutBool("m", myself);
        return record;
    }

    // Joins a table of four seats of game type gameType with the others seated.
    void Join(int32_t mySeat, const std::vector<int32_t>& others, int32_t gameType = 0) {
        // The join command comes before Build, so the table's data is already there when the scene
        // is created. The player records follow after Build, when there are seats to receive them.
        table.OnReponseExtension(krvo::TableManager::CMD_JOIN,
                                 ParamObject()
                                     .PutInt("ti", 5)
                                     .PutInt("v", 1)
                                     .PutInt("gameType", gameType)
                                     .PutBool("isSpectator", mySeat < 0)
                                     .PutBoolArray("availableSeat", {true, true, true, true}));
        Build();
        ParamArray records;
        for (int32_t seat : others) {
            records.AddParamObject(Record(seat, false));
        }
        table.OnReponseExtension(krvo::TableManager::CMD_PLAYER_INIT,
                                 ParamObject().PutParamArray("ps", std::move(records)));
        // A negative mySeat joins as a spectator: "isSpectator" was sent as true above, and no own
        // record follows. Otherwise the own player arrives last, by a join command of its own,
        // after the others came together in one list.
        if (mySeat >= 0) {
            table.OnReponseExtension(krvo::TableManager::CMD_PLAYER_JOIN, Record(mySeat, true));
        }
        core.Step();
    }

    // Advances by whole frames until the game clock has moved on by at least the given time. The
    // 1e-6 tolerance keeps a rounding error in the summed frame times from costing one extra
    // frame.
    void Seconds(double seconds) {
        const double from = engine::Time::GameTime();
        while (engine::Time::GameTime() - from < seconds - 1e-6) {
            core.Step();
        }
    }

    // Raises the event directly, as if a line had come in, so handlers run before this returns.
    // The sender is matched to a seat by id; the name is "Who" for everyone.
    static void Say(const std::string& from, const std::string& text) {
        krvo::TableService::Instance().ReceivedInGameChatHandler.Raise({from, "Who", text, 0});
    }
    static void Gift(const std::string& from, const std::string& to, const std::string& id) {
        krvo::GiftManager::Instance().ReceiveGiftHandler.Raise({from, to, id});
    }
    // Needs a seated player at the index, since GetPlayer() is dereferenced without a check. The
    // result is a world position, to be compared with a bubble's Position().
    engine::Vector3 AnchorOf(int32_t index) const {
        return seats[static_cast<size_t>(index)]->GetPlayer()->ChatPlace()->Position();
    }

    // The popup is created while the argument is evaluated, so the two frames here run after
    // ShowPopup and give it time to set itself up. A popup of another type comes back as null,
    // which callers assert against.
    template <class Popup>
    Popup* Open(krvo::BasePopup* popup) {
        core.Step();
        core.Step();
        return dynamic_cast<Popup*>(popup);
    }

    krvo::TableManager& table = krvo::TableManager::Instance();
    krvo::GameManager& game = krvo::GameManager::Instance();
    krvo::InGame* scene = nullptr;
    krvo::InGameChat* chat = nullptr;
    krvo::TableInfoBox* info = nullptr;
    std::array<krvo::Seat*, 4> seats{};
    // What the links recorded, oldest first. Tests that expect one exact refusal clear it before
    // the action.
    std::vector<std::string> shown;

private:
    // Members are constructed before the constructor's body runs, so the folder exists when the
    // preference path is taken from it.
    testing_support::TempFolder _folder;
};

// The limit counts characters, not bytes. Fifty of the Vietnamese letters take 150 bytes and must
// still show whole, while the fifty-first letter of either kind is replaced by three dots.
TEST(InGameChatText, ABubbleShowsAtMostFiftyCharactersThenDots) {
    const std::string viet = "ữ";  // three bytes, one character
    std::string fiftyViet;
    for (int i = 0; i < 50; ++i) {
        fiftyViet += viet;
    }
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"50 shows whole", std::string(50, 'a'), std::string(50, 'a')},
        {"51 is cut", std::string(51, 'a'), std::string(50, 'a') + "..."},
        {"50 Vietnamese shows whole", fiftyViet, fiftyViet},
        {"51 Vietnamese is cut by characters", fiftyViet + viet, fiftyViet + "..."},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(krvo::InGameChat::Cut(c.text), c.shown) << c.name;
    }
}

TEST_F(TableSocial, TheOwnLineShowsAtTheBottomSeatAtOnceAndMarkupShowsAsWritten) {
    Join(0, {1, 2});
    // No frame runs between this call and the check below, so the bubble has to be created within
    // SendMessage itself, without waiting for an answer from a server.
    krvo::TableService::Instance().SendMessage("<color=red>x", {}, {}, {});
    krvo::InGameChatItem* bubble = chat->Newest(0);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->ShownText(), "<color=red>x");
    // A line from someone with no seat on screen shows no bubble.
    Say("stranger", "hello");
    // The loop starts at 1 because seat 0 still holds the own bubble from above.
    for (int32_t i = 1; i < 4; ++i) {
        EXPECT_EQ(chat->Newest(i), nullptr) << i;
    }
    // The extra 0.4 s past the bubble's life leaves time for its removal before Newest is asked
    // again.
    Seconds(krvo::InGameChatItem::LIFE_SECONDS + 0.4);
    EXPECT_EQ(chat->Newest(0), nullptr) << "the bubble ends by itself";
}

// Sends three lines from one seat. The second line moves the first by 70, and the third moves the
// second by 70 but must leave the first where it was, so a bubble is pushed once and no more. With
// the own player at server seat 0, "p2" appears at index 2.
TEST_F(TableSocial, ANewBubblePushesOnlyThePreviousOneAsideDownAtTheTopSeat) {
    Join(0, {1, 2});
    const struct {
        const char* name;
        std::string from;
        int32_t index;
        float step;
    } cases[] = {{"bottom seat pushes up", "me", 0, 70.0f},
                 {"top seat pushes down", "p2", 2, -70.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Say(c.from, "one");
        krvo::InGameChatItem* first = chat->Newest(c.index);
        ASSERT_NE(first, nullptr);
        const engine::Vector3 anchor = AnchorOf(c.index);
        // A chat bubble may sit up to 50 units to either side of the anchor, unlike a notice,
        // which the next test expects right on it.
        EXPECT_LE(std::abs(first->GetTransform().Position().x - anchor.x), 50.0f);
        Say(c.from, "two");
        krvo::InGameChatItem* second = chat->Newest(c.index);
        // The push is animated, so 0.6 s pass before heights are compared. At the bottom seat the
        // first bubble then stands 70 above the second; at the top seat the step is -70 and it
        // stands 70 below.
        Seconds(0.6);
        const float firstY = first->GetTransform().Position().y;
        EXPECT_NEAR(firstY, second->GetTransform().Position().y + c.step, 0.01f);
        Say(c.from, "three");
        krvo::InGameChatItem* third = chat->Newest(c.index);
        Seconds(0.6);
        EXPECT_NEAR(second->GetTransform().Position().y,
                    third->GetTransform().Position().y + c.step, 0.01f);
        EXPECT_NEAR(first->GetTransform().Position().y, firstY, 0.01f) << "the first stays";
        // Lets the bubbles of this case run out before the next one starts.
        Seconds(5);
    }
}

TEST_F(TableSocial, ANoticeSitsExactlyAtTheSeatsChatAnchor) {
    Join(0, {1, 3});
    // The notice names a seat index rather than an account. Seat 3 is taken, so it shows; seat 2
    // is empty, so the same call further down must create nothing.
    scene->SendSytemMessage(3, "Pass!");
    krvo::InGameChatItem* bubble = chat->Newest(3);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->ShownText(), "Pass!");
    EXPECT_NEAR(bubble->GetTransform().Position().x, AnchorOf(3).x, 0.01f);
    EXPECT_NEAR(bubble->GetTransform().Position().y, AnchorOf(3).y, 0.01f);
    scene->SendSytemMessage(2, "nobody sits there");
    EXPECT_EQ(chat->Newest(2), nullptr);
    Seconds(5);
}

TEST_F(TableSocial, TheChatPopupListsTheStoredLinesAndEachNewOneEscaped) {
    Join(0, {1});
    // This line is sent before the popup exists, so the single row found after opening can come
    // only from the stored chat.
    krvo::TableService::Instance().SendMessage("before", {}, {}, {});
    auto* popup = Open<krvo::InGameChatPopup>(krvo::InGameChatPopup::ShowPopup());
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Rows().size(), 1u);
    // The sender's name and the text both carry markup. The row joins them as name, colon, text,
    // and both parts must be displayed literally: "<color=red>x: <b>hi</b>".
    krvo::TableService::Instance().ReceivedInGameChatHandler.Raise(
        {"p1", "<color=red>x", "<b>hi</b>", 0});
    core.Step();
    auto rows = popup->Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->Content()->DisplayedText(), "<color=red>x: <b>hi</b>");
    // Hiding takes time, so a second is run for the popup to finish closing within the test.
    popup->HidePopupSelf();
    Seconds(1);
}

TEST_F(TableSocial, AGiftFliesToTheReceiverReplacesTheOldOneAndLeavesWithTheReceiver) {
    Join(0, {1, 2, 3});
    auto* gifts = krvo::GiftEffectController::Instance();
    ASSERT_NE(gifts, nullptr);
    Gift("p1", "p2", "gift_rose");
    // giftEffects has one slot per seat index, and the receiver decides the slot: a gift from "p1"
    // to "p2" lands in slot 2. It is filled as soon as the event has been raised.
    krvo::GiftEffect* rose = gifts->giftEffects[2].Get();
    ASSERT_NE(rose, nullptr);
    // Waits out the growing and the jump, plus a margin. Only after landing is the gift expected
    // to be a child of the receiver's gift place.
    Seconds(krvo::GiftEffect::GROW_SECONDS + krvo::GiftEffect::JUMP_SECONDS + 0.1);
    EXPECT_EQ(rose->Object().Parent(), &seats[2]->GetPlayer()->GiftPlace()->Object());

    Gift("me", "p2", "gift_cake");
    krvo::GiftEffect* cake = gifts->giftEffects[2].Get();
    ASSERT_NE(cake, nullptr);
    EXPECT_NE(cake, rose);
    // The slot already holds the cake while the rose still exists, marked as disposed. For a while
    // both objects live, and only the slot tells which one counts.
    EXPECT_TRUE(rose->IsDisposed());
    // The raw pointer cannot tell when the rose is gone. A Ref taken while it still exists can be
    // asked later, and gives null once the object has been destroyed.
    engine::Ref<krvo::GiftEffect> old(rose);
    Seconds(krvo::GiftEffect::DISPOSE_DELAY + krvo::GiftEffect::DISPOSE_SECONDS + 0.1);
    EXPECT_EQ(old.Get(), nullptr) << "the old gift shrank away";

    // Unknown or unsafe ids and players without a seat show nothing.
    for (const auto& [from, to, id] : {std::array<std::string, 3>{"p1", "p3", "../x"},
                                       std::array<std::string, 3>{"p1", "p3", "gift_gold"},
                                       std::array<std::string, 3>{"stranger", "p3", "gift_rose"}}) {
        // The receiver "p3" is seated each time, so the empty slot 3 is due to the id or the
        // sender alone. In the last case even a known gift is dropped because its sender has no
        // seat.
        Gift(from, to, id);
        EXPECT_EQ(gifts->giftEffects[3].Get(), nullptr) << id << " from " << from;
    }

    table.OnReponseExtension(krvo::TableManager::CMD_PLAYER_LEAVE, ParamObject().PutInt("p", 2));
    core.Step();
    EXPECT_EQ(gifts->giftEffects[2].Get(), nullptr);
    // The slot is emptied when the receiver leaves, but the cake itself lives on until its
    // shrinking ends, so it can still be read here one frame later.
    EXPECT_TRUE(cake->IsDisposed());
    Seconds(2);
}

TEST_F(TableSocial, TheGiftShopChecksVipBeforeChipsAndSendToAllCountsWhoPays) {
    Join(0, {1, 2, 3});
    krvo::Account& me = krvo::AccountManager::Instance().MyAccount;
    auto* popup = Open<krvo::GiftPopup>(krvo::GiftPopup::ShowPopup("p1", {"me", "p1", "p2", "p3"}));
    ASSERT_NE(popup, nullptr);
    krvo::GiftBox* box = popup->Box();
    // The VIP gift costs 5 gems, the rose 100 chips and the last one 2 gems. Items() keeps this
    // order, so the item column of the table below indexes into it.
    box->LoadData({{"vip", "Vip", 0, 0, 5, 1, true},
                   {"rose", "Rose", 100, 100, 0, 1, false},
                   {"gem", "Gem", 0, 0, 2, 1, false}});
    const auto items = box->Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(box->Current(), nullptr);

    // Each refusal row falls just short: 99 chips for 100, 1 gem for 2. The first row lacks VIP
    // and money alike, and must report VIP. The rose has to stay in the last row, because the
    // send-to-all checks further down use the gift chosen last.
    const struct {
        const char* name;
        size_t item;
        int64_t chip, gem;
        int32_t vip;
        const char* refusal;  // empty: chosen
    } cases[] = {
        {"VIP gift without VIP, even without chips", 0, 0, 0, 0,
         "MESSAGE_POPUP_CONTENT_ERROR_GIFT_VIP"},
        {"chips below the price", 1, 99, 0, 0, "no money"},
        {"gems below the price", 2, 1000, 1, 0, "no gem"},
        {"VIP gift with VIP and gems", 0, 0, 5, 1, ""},
        {"enough chips", 1, 100, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        me.chip = c.chip;
        me.gem = c.gem;
        me.vipLevel = c.vip;
        shown.clear();
        const bool chosen = items[c.item]->Buy();
        EXPECT_EQ(chosen, std::string(c.refusal).empty());
        if (!chosen) {
            ASSERT_EQ(shown.size(), 1u);
            // The two money refusals are the fixed words from the links and are compared as they
            // stand. Any other refusal in the table is a language key, which must be looked up to
            // match the message shown.
            EXPECT_EQ(shown[0],
                      c.refusal == std::string("no money") || c.refusal == std::string("no gem")
                          ? c.refusal
                          : krvo::LanguageManager::Get(c.refusal));
        } else {
            EXPECT_EQ(box->Current(), items[c.item]);
            // Choosing a gift must also take the mark off the one chosen before, so exactly one
            // item is selected.
            for (krvo::GiftItem* other : items) {
                EXPECT_EQ(other->IsSelected(), other == items[c.item]);
            }
        }
    }
    // The rose at 100 to three others (the own account is not charged) needs 300.
    EXPECT_EQ(popup->ChargedReceivers(), (std::vector<std::string>{"p1", "p2", "p3"}));
    // One chip short is refused through the notEnoughMoney link. Exactly 300 is enough, and only a
    // successful send hides the popup.
    me.chip = 299;
    shown.clear();
    EXPECT_FALSE(popup->SendAll());
    EXPECT_EQ(shown, std::vector<std::string>{"no money"});
    me.chip = 300;
    EXPECT_TRUE(popup->SendAll());
    EXPECT_TRUE(popup->IsHidden());
    Seconds(1);
}

TEST_F(TableSocial, TheInfoBoxShowsTheTableAndCountsWatchers) {
    Join(0, {1}, 1);
    ASSERT_NE(info, nullptr);
    auto text = [&](const char* name) {
        // Finds a label by its object's name. The child and its Text are dereferenced unchecked,
        // so the name has to exist in the box.
        return info->Object().FindChild(name)->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(text("TableId"), "5");
    EXPECT_EQ(text("GameType"), krvo::LanguageManager::Get("game_type_demla"));
    // rfind with start 0 returns 0 only if the text begins with the given string. Just the
    // variant's name and the colon are checked, not what follows them.
    EXPECT_EQ(text("TableType").rfind(krvo::LanguageManager::Get("VARIANT_1") + ": ", 0), 0u);
    EXPECT_EQ(text("View"), "0");
    table.OnReponseExtension(
        krvo::TableManager::CMD_JOIN_SPECTATOR,
        ParamObject().PutInt("numberSpectator", 1234).PutUtfString("accountId", "w1"));
    // The number in the command replaces the count, it is not added to it: 1234 shows with a
    // thousands separator, and the next command sets 3. No frame is needed in between.
    EXPECT_EQ(text("View"), "1,234");
    table.OnReponseExtension(
        krvo::TableManager::CMD_LEAVE_SPECTATOR,
        ParamObject().PutInt("numberSpectator", 3).PutUtfString("accountId", "w1"));
    EXPECT_EQ(text("View"), "3");
    // Types outside the known ones give an empty text instead of a wrong name.
    for (int32_t type : {-1, 3, 99}) {
        EXPECT_EQ(krvo::TableInfoBox::GameTypeText(type), "") << type;
    }
}

TEST_F(TableSocial, TheWaitingPopupCountsDownWithTwoPlayersAndLetsTheKeyStartAfterThreeSeconds) {
    Join(0, {});
    // The key is given to server seat 0, the own seat, before the waiting command, so the popup
    // opens in the key player's view.
    table.OnReponseExtension(krvo::TableManager::CMD_PLAYER_KEY, ParamObject().PutInt("p", 0));
    table.OnReponseExtension(krvo::TableManager::CMD_WAIT_PLAYER, ParamObject());
    core.Step();
    core.Step();
    ASSERT_TRUE(krvo::WaitingPopup::IsShown());
    // IsShown was asserted first, so the popup was opened by the command; this call serves to get
    // hold of it.
    krvo::WaitingPopup* popup = krvo::WaitingPopup::ShowPopup();
    ASSERT_NE(popup, nullptr);
    // Alone: the key player waits for players, its start button shown but not pressable.
    EXPECT_EQ(popup->ContentText()->GetText(),
              krvo::LanguageManager::Get("WAITING_POPUP_CONTENT_WAITING_PLAYER"));
    ASSERT_TRUE(popup->StartButton()->Object().ActiveSelf());
    EXPECT_FALSE(popup->StartButton()->Interactable());
    EXPECT_FALSE(popup->StartTime());

    table.OnReponseExtension(krvo::TableManager::CMD_PLAYER_JOIN, Record(1, false));
    // The second player starts the countdown within the join command, with no frame run. The key
    // player sees ClockKey, other players see OtherClock, and not both at once.
    EXPECT_TRUE(popup->StartTime());
    EXPECT_EQ(popup->ContentText()->GetText(),
              krvo::LanguageManager::Get("WAITING_POPUP_CONTENT_AUTO_START"));
    EXPECT_TRUE(popup->ClockKey()->Object().ActiveSelf());
    EXPECT_FALSE(popup->OtherClock()->Object().ActiveSelf());
    EXPECT_FALSE(popup->StartButton()->Interactable()) << "not before 3 s";
    Seconds(krvo::WaitingPopup::ALLOW_START_SECONDS + 0.1);
    EXPECT_TRUE(popup->StartButton()->Interactable());

    // Back to one player, the countdown stops and the button is locked again, although the three
    // seconds had already passed.
    table.OnReponseExtension(krvo::TableManager::CMD_PLAYER_LEAVE, ParamObject().PutInt("p", 1));
    EXPECT_FALSE(popup->StartTime());
    EXPECT_FALSE(popup->ClockKey()->Object().ActiveSelf());
    EXPECT_FALSE(popup->StartButton()->Interactable());

    // Another player's view: waiting for the key player, no start button.
    table.OnReponseExtension(krvo::TableManager::CMD_PLAYER_KEY, ParamObject().PutInt("p", 1));
    table.OnReponseExtension(krvo::TableManager::CMD_PLAYER_JOIN, Record(1, false));
    EXPECT_TRUE(popup->OtherClock()->Object().ActiveSelf());
    EXPECT_FALSE(popup->StartButton()->Object().ActiveSelf());

    // A join after the popup closed changes nothing.
    krvo::WaitingPopup::HidePopup();
    core.Step();
    // The popup is gone when this command arrives. Handling it must neither fail nor bring the
    // popup back.
    table.OnReponseExtension(krvo::TableManager::CMD_PLAYER_LEAVE, ParamObject().PutInt("p", 1));
    Seconds(1);
    EXPECT_FALSE(krvo::WaitingPopup::IsShown());
}

TEST_F(TableSocial, TheInviteListPutsOnlineFriendsFirstAndFollowsTheirTableStatus) {
    Join(0, {1});
    auto& friends = krvo::FriendManager::Instance();
    // Stored in an order that differs from the expected one: "free" must come first, then
    // "playing", then "off". So among online friends, one without a table goes ahead of one who is
    // playing.
    friends.Friends = {{"off", "Off", 0, false, "", "", ""},
                       {"playing", "Playing", 0, true, "7", "krvo", "1"},
                       {"free", "Free", 0, true, "", "", ""}};
    auto* popup = Open<krvo::InGameInvitePopup>(krvo::InGameInvitePopup::ShowPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsEmptyShown());
    auto rows = popup->Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->FriendData().id, "free");
    EXPECT_EQ(rows[1]->FriendData().id, "playing");
    EXPECT_EQ(rows[2]->FriendData().id, "off");
    EXPECT_TRUE(rows[0]->IsInviteShown());
    EXPECT_FALSE(rows[1]->IsInviteShown());
    EXPECT_FALSE(rows[2]->IsInviteShown());

    // Works on a copy, so the list in FriendManager keeps the old status and the row can learn of
    // the change only from the raised event. The same row object updates in place.
    krvo::Friend left = friends.Friends[1];
    left.tableId.clear();
    left.gameType.clear();
    friends.UpdateTableStatusFriendHandler.Raise(left);
    EXPECT_TRUE(rows[1]->IsInviteShown()) << "the friend left the table";

    // Inviting swaps the button for the sent mark, so the same row offers no second invitation.
    rows[0]->Invite();
    EXPECT_TRUE(rows[0]->IsSentShown());
    EXPECT_FALSE(rows[0]->IsInviteShown());
    popup->HidePopupSelf();
    Seconds(1);

    // The list must be emptied before the second popup is opened, as the rows are made from it.
    // With no friends the popup shows its empty notice and no rows.
    friends.Friends.clear();
    auto* empty = Open<krvo::InGameInvitePopup>(krvo::InGameInvitePopup::ShowPopup());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->IsEmptyShown());
    EXPECT_TRUE(empty->Rows().empty());
    empty->HidePopupSelf();
    Seconds(1);
}

}  // namespace
