// The card table scene as the app builds it, fed the table and game commands on a manual
// clock: the seats' rotation, what empty seats offer to players and spectators, the automatic
// pass, take and pass through the button bar, and the exit's toasts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend/AccountManager.h"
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
#include "table/CardManager.h"
#include "table/GameManager.h"
#include "table/InGame.h"
#include "table/InGameControl.h"
#include "table/InGameScene.h"
#include "table/Player.h"
#include "table/Seat.h"
#include "table/TableManager.h"
#include "table/TableTemplates.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/popups/GameMessage.h"
#include "ui/popups/GameMessageItem.h"

namespace {

using platform::ParamArray;
using platform::ParamObject;

// Feeds commands to the table and game managers through `OnReponseExtension`, the entry the
// server's answers use, and reads the outcome from seats, button bar, toasts and account counters.
// A test calls `Join`, which announces the table, builds the scene and then seats the players;
// `Hand`, `Play` and `Turn` set up a turn, and `Seconds` lets the game clock run. Clicks are
// raised on the buttons themselves, and the own player's resulting actions gather in `own`. The
// managers outlive a scene, so a test that loops over cases destroys the scene and steps a frame
// before it joins again.
class TableScene : public enginetest::EngineTest {
protected:
    TableScene() {
        // The preferences go to a file in the fixture's temporary folder, so nothing saved by one
        // test is read by another.
        platform::PreferenceStore::UseFile(_folder.Path() / "prefs.sqlite");
        engine::Screen::SetResolution(1280, 720);
        // A fixed seed makes the engine's random choices the same on every run.
        engine::Random::Seed(7);
        krvo::RegisterTableTemplates();
        krvo::GameMessage::Place();
        // The listener is added before any seat is known, so the own player's id is looked up on
        // each message and not captured here. Actions of the other seats are dropped.
        game.PlayerActionHandler.Add([this](const krvo::PlayerActionMessage& m) {
            if (m.ActionPlayerId == game.MyPlayerId()) {
                own.push_back(m.IsTake() ? "take" : "pass");
            }
        });
    }
    // The resolution is global to the engine, so it has to be given back before the next test.
    ~TableScene() override { engine::Screen::Reset(); }

    // The root is centred on the 1280 by 720 screen, (640, 360) being half of each side. The
    // frames stepped after building let the scene's components start before `scene`, `control` and
    // `seats` are filled. Seats are stored by their own `Index`, so the order in which the tree
    // lists them doesn't matter.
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
        control = root.Object().GetComponentInChildren<krvo::InGameControl>();
        for (krvo::Seat* seat : root.Object().GetComponentsInChildren<krvo::Seat>(true)) {
            seats[static_cast<size_t>(seat->Index())] = seat;
        }
    }

    // Gives everyone 100000 chips and makes every seat but the own one a bot. `Record(2, false)`
    // yields the id "bot2", the name "Bot 2", `npc` true and `m` false; the own record carries
    // "me" and "Me" whatever its seat.
    static ParamObject Record(int32_t seat, bool myself) {
        ParamObject record;
        record.PutInt("p", seat)
            .PutUtfString("i", myself ? "me" : "bot" + std::to_string(seat))
            .PutUtfString("n", myself ? "Me" : "Bot " + std::to_string(seat))
            .PutLong("c", 100000)
            .PutBool("npc", !myself)
            .PutBool("m", myself);
        return record;
    }

    // Joins a table of four seats (as a spectator when mySeat is -1) with the others seated.
    void Join(int32_t mySeat, const std::vector<int32_t>& others) {
        // The table's answer goes in before the scene is built, so the scene starts with the table
        // and the spectator flag known. The player records must wait until there are panels to
        // show them.
        table.OnReponseExtension(krvo::TableManager::CMD_JOIN,
                                 ParamObject()
                                     .PutInt("ti", 5)
                                     .PutInt("v", 0)
                                     .PutBool("isSpectator", mySeat < 0)
                                     .PutBoolArray("availableSeat", {true, true, true, true}));
        Build();
        ParamArray records;
        for (int32_t seat : others) {
            records.AddParamObject(Record(seat, false));
        }
        table.OnReponseExtension(krvo::TableManager::CMD_PLAYER_INIT,
                                 ParamObject().PutParamArray("ps", std::move(records)));
        // The own record comes by itself after the list of the others, so the scene has to turn
        // seats that may already be filled. A spectator has no record at all.
        if (mySeat >= 0) {
            table.OnReponseExtension(krvo::TableManager::CMD_PLAYER_JOIN, Record(mySeat, true));
        }
        core.Step();
    }

    // Steps whole frames, so it may run past the asked time by part of a frame. The small
    // tolerance keeps rounding in the summed frame times from costing one frame more.
    void Seconds(double seconds) {
        const double from = engine::Time::GameTime();
        while (engine::Time::GameTime() - from < seconds - 1e-6) {
            core.Step();
        }
    }

    // Splits the text at single spaces: in "3S 4D" the first space is at 2, giving "3S", and the
    // search from 3 finds none, so `end` becomes the length 5 and gives "4D". An empty text gives
    // an empty hand, while two spaces in a row would give an empty name.
    void Hand(const std::string& cards) {
        std::vector<std::string> names;
        for (size_t at = 0; at < cards.size();) {
            const size_t end = std::min(cards.find(' ', at), cards.size());
            names.push_back(cards.substr(at, end - at));
            at = end + 1;
        }
        // The four thirteens stay the same however many cards are named, so a short hand such as
        // "3S 4D 5C 7H" is enough for a test.
        krvo::CardManager::Instance()->Snapshot({13, 13, 13, 13}, names, {},
                                                krvo::HandCardType::None, -1);
        core.Step();
    }
    // Reports a take by the seat, since `a` is fixed at 1. Unlike `Hand` and `Turn` it steps no
    // frame, so a test can check what the command changes by itself.
    void Play(int32_t seat, krvo::HandCardType kind, std::vector<std::string> cards) {
        game.OnReponseExtension(4, ParamObject()
                                       .PutInt("p", seat)
                                       .PutInt("a", 1)
                                       .PutInt("th", static_cast<int32_t>(kind))
                                       .PutUtfStringArray("c", std::move(cards)));
    }
    // Opens the seat's turn with the actions offered: 0 is pass and 1 is take, so {1} is a turn in
    // which passing isn't allowed. The frame stepped lets the button bar follow before it is read.
    void Turn(int32_t seat, std::vector<int32_t> actions) {
        game.OnReponseExtension(
            3, ParamObject().PutInt("p", seat).PutIntArray("ap", std::move(actions)));
        core.Step();
    }

    // Collects the toasts still on show, in tree order. Items that are inactive or destroyed are
    // left out, so a toast that has run its time no longer counts.
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        krvo::GameMessage* toasts = krvo::GameMessage::Instance();
        for (krvo::GameMessageItem* item :
             toasts->Object().GetComponentsInChildren<krvo::GameMessageItem>()) {
            if (item->Object().ActiveInHierarchy() && !item->Object().IsDestroyed()) {
                texts.push_back(item->MessageText()->GetText());
            }
        }
        return texts;
    }

    // Both are singletons held by reference; what one `Join` leaves in them is still there when a
    // later case builds its scene.
    krvo::TableManager& table = krvo::TableManager::Instance();
    krvo::GameManager& game = krvo::GameManager::Instance();
    // These pointers lead into the scene built last. Once it is destroyed they must not be
    // followed until `Join` has built the next one.
    krvo::InGame* scene = nullptr;
    krvo::InGameControl* control = nullptr;
    // Indexed by place on the screen, 0 being the bottom, and not by the server's seat number,
    // which `PlayerId` gives.
    std::array<krvo::Seat*, 4> seats{};
    // The own actions in the order they were raised, as "take" or "pass". Nothing empties it
    // between cases, so looping tests clear it themselves.
    std::vector<std::string> own;

private:
    // As a member it exists before the constructor's body runs, which is where the preference
    // file's path is taken from it.
    testing_support::TempFolder _folder;
};

// Place i shows player (mySeat + i) % 4. With the own seat 2, the left place shows 3 and the top
// one (2 + 2) % 4 = 0.
TEST_F(TableScene, EachSeatShowsTheOwnSeatTurnedToTheBottom) {
    struct Case {
        int32_t mySeat;
        std::array<int32_t, 4> shown;  // bottom, left, top, right
    };
    for (const Case& c : {Case{0, {0, 1, 2, 3}}, Case{1, {1, 2, 3, 0}}, Case{2, {2, 3, 0, 1}},
                          Case{3, {3, 0, 1, 2}}}) {
        SCOPED_TRACE(c.mySeat);
        std::vector<int32_t> others;
        for (int32_t seat = 0; seat < 4; ++seat) {
            if (seat != c.mySeat) {
                others.push_back(seat);
            }
        }
        Join(c.mySeat, others);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(seats[i]->PlayerId(), c.shown[i]) << "seat " << i;
            ASSERT_NE(seats[i]->GetPlayer()->GetPlayerInfo(), nullptr);
            EXPECT_EQ(seats[i]->GetPlayer()->GetPlayerInfo()->PlayerId, c.shown[i]);
        }
        EXPECT_EQ(seats[0]->GetPlayer()->ShownName(), "Me");
        EXPECT_EQ(scene->FindPlayerByPlayerId(c.mySeat), seats[0]->GetPlayer());
        // The old scene has to be gone before the next `Join`, because `Build` takes its pointers
        // from the single `InGame` instance.
        engine::Destroy(scene->Object());
        core.Step();
    }
}

// The first join has already turned the seats by 2. The second must count from the fixed place
// index, giving 1, 2, 3, 0; adding its turn to the earlier one would put (2 + 1) % 4 = 3 at the
// bottom.
TEST_F(TableScene, ASecondOwnJoinInOneSceneTurnsFromTheSeatIndex) {
    Join(2, {0});
    table.OnReponseExtension(krvo::TableManager::CMD_PLAYER_JOIN, Record(1, true));
    core.Step();
    const std::array<int32_t, 4> expected{1, 2, 3, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seats[i]->PlayerId(), expected[i]) << "seat " << i;
    }
}

TEST_F(TableScene, PanelsShowBotAvatarsAndTheAccountsOfRealPlayers) {
    // The same id as in the own record. It is global state, so the end of the test clears it
    // again.
    krvo::AccountManager::Instance().MyAccount.id = "me";
    Join(0, {1, 2, 3});
    EXPECT_EQ(seats[0]->GetPlayer()->GetAvatarBox()->AccountId(), "me");
    // The records name the bots "bot1" to "bot3" but the avatars show "bot_1" to "bot_3", so the
    // expected id is built from the player id and not from the record.
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(seats[i]->GetPlayer()->GetAvatarBox()->AccountId(),
                  "bot_" + std::to_string(seats[i]->PlayerId()));
    }
    krvo::AccountManager::Instance().MyAccount.id.reset();
}

TEST_F(TableScene, EmptySeatsOfferJoinToASpectatorAndInviteToASeatedPlayer) {
    struct Case {
        const char* who;
        int32_t mySeat;
        bool spectatorObject;
        bool waitingBox;
    };
    for (const Case& c : {Case{"spectator", -1, true, false}, Case{"seated", 0, false, true}}) {
        SCOPED_TRACE(c.who);
        Join(c.mySeat, {2});
        for (krvo::Seat* seat : seats) {
            // An empty seat also has a `PlayerId`, the server seat its place stands for. A
            // spectator's -1 therefore matches none, leaving one seat taken of four; a seated
            // player at 0 makes it two.
            const bool taken = seat->PlayerId() == 2 || seat->PlayerId() == c.mySeat;
            SCOPED_TRACE(seat->Index());
            EXPECT_TRUE(seat->IsRootShown());
            EXPECT_EQ(seat->GetPlayer()->Object().ActiveSelf(), taken);
            EXPECT_EQ(seat->IsSpectatorObjectShown(), !taken && c.spectatorObject);
            EXPECT_EQ(seat->IsWaitingBoxShown(), !taken && c.waitingBox);
        }
        engine::Destroy(scene->Object());
        core.Step();
    }
}

TEST_F(TableScene, TheAutomaticPassComesOnlyWhenPassIsOfferedAndNothingBeats) {
    struct Case {
        const char* name;
        std::vector<int32_t> actions;
        krvo::HandCardType lastKind;
        std::vector<std::string> last;
        const char* hand;
        bool autoPass;
    };
    // All four cases face the same lone Two of hearts. The first two share a hand and differ only
    // in whether 0 is offered; the last two offer it, so there the hand alone must hold the pass
    // back.
    const std::vector<Case> cases{
        {"nothing beats", {0, 1}, krvo::HandCardType::Single, {"2H"}, "3S 4D 5C 7H", true},
        {"pass not offered", {1}, krvo::HandCardType::Single, {"2H"}, "3S 4D 5C 7H", false},
        {"a four of a kind cuts a Two",
         {0, 1},
         krvo::HandCardType::Single,
         {"2H"},
         "5S 5C 5D 5H 9S",
         false},
        {"a run of three pairs cuts a Two",
         {0, 1},
         krvo::HandCardType::Single,
         {"2H"},
         "5S 5C 6D 6H 7S 7C",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        own.clear();
        Join(0, {1, 2, 3});
        Hand(c.hand);
        Play(3, c.lastKind, c.last);
        Turn(0, c.actions);
        // The bar opens even when the pass will come by itself, so the player can still press
        // during the delay.
        EXPECT_TRUE(control->IsPanelShown());
        Seconds(1.9);
        EXPECT_TRUE(own.empty());
        // Together with the 1.9 seconds before, this makes 4.1 seconds since the turn: the
        // automatic pass must fall between the two marks, neither earlier nor later.
        Seconds(2.2);
        EXPECT_EQ(own, c.autoPass ? std::vector<std::string>{"pass"} : std::vector<std::string>{});
        EXPECT_EQ(control->IsPanelShown(), !c.autoPass);
        engine::Destroy(scene->Object());
        core.Step();
    }
}

TEST_F(TableScene, APassPressedDuringTheAutomaticDelaySendsOnePass) {
    Join(0, {1, 2, 3});
    Hand("3S 4D 5C 7H");
    Play(3, krvo::HandCardType::Single, {"2H"});
    Turn(0, {0, 1});
    EXPECT_TRUE(control->IsAutoPassRunning());
    // One second is inside the delay, as the automatic pass isn't due before 1.9 seconds.
    Seconds(1.0);
    control->PassButton()->OnClick.Raise();
    EXPECT_FALSE(control->IsAutoPassRunning());
    // Six seconds after the turn a timer left running would have fired, and `own` would hold a
    // second "pass".
    Seconds(5.0);
    EXPECT_EQ(own, std::vector<std::string>{"pass"});
}

TEST_F(TableScene, AnInvalidTakeTellsThePlayerAndSendsNothing) {
    Join(0, {1, 2, 3});
    control->TakeButton()->OnClick.Raise();  // before any turn: no check yet
    Hand("3S 4D 5C 7H");
    Play(3, krvo::HandCardType::Single, {"6H"});
    Turn(0, {0, 1});
    // Picks the card by name from the cards at the bottom, as the player's tap would, so the take
    // button has a selection to judge.
    for (krvo::CardItem* card : krvo::CardManager::Instance()->Group(krvo::CardManager::SOUTH)) {
        if (card->CardName() == "4D") {
            krvo::CardManager::Instance()->SelectCard(*card);
        }
    }
    control->TakeButton()->OnClick.Raise();  // a 4 does not beat a 6
    Seconds(1.2);
    // Looked up by key, so the test holds whatever language is set. It is expected twice: once for
    // the click before the turn, once for the 4D.
    const std::string refused = krvo::LanguageManager::Get("INGAME_NOT_AVAILABLE_TAKE");
    EXPECT_EQ(Toasts(), (std::vector<std::string>{refused, refused}));
    EXPECT_TRUE(own.empty());
    // A refused take must leave the turn open, so the player can choose other cards or pass.
    EXPECT_TRUE(control->IsPanelShown());
}

TEST_F(TableScene, TheExitToastFollowsTheServersAnswer) {
    Join(0, {1, 2, 3});
    control->ExitButton()->OnClick.Raise();
    // Longer than the 0.6 seconds after which the later toasts are read, so an empty list here
    // means none was raised.
    Seconds(1.0);
    EXPECT_TRUE(Toasts().empty()) << "nothing before the server answers";
    // The server refused to register: the toast says so, whatever was asked.
    table.OnReponseExtension(krvo::TableManager::CMD_STATUS_OUT_TABLE,
                             ParamObject().PutBool("o", false));
    Seconds(0.6);
    EXPECT_EQ(Toasts(), std::vector<std::string>{
                            krvo::LanguageManager::Get("INGAME_CANCEL_REGISTER_OUT_TABLE")});
    EXPECT_FALSE(control->IsExitStatusShown());
    // Lets the first toast run out; otherwise the next check would find two texts.
    Seconds(4.0);
    control->ExitButton()->OnClick.Raise();
    table.OnReponseExtension(krvo::TableManager::CMD_STATUS_OUT_TABLE,
                             ParamObject().PutBool("o", true));
    Seconds(0.6);
    EXPECT_EQ(Toasts(),
              std::vector<std::string>{krvo::LanguageManager::Get("INGAME_REGISTER_OUT_TABLE")});
    EXPECT_TRUE(control->IsExitStatusShown());
    Seconds(4.0);
    // An answer nobody asked for moves the marker and says nothing.
    table.OnReponseExtension(krvo::TableManager::CMD_STATUS_OUT_TABLE,
                             ParamObject().PutBool("o", false));
    // The previous answer used up the second click, so this one has no request behind it.
    Seconds(0.6);
    EXPECT_TRUE(Toasts().empty());
    EXPECT_FALSE(control->IsExitStatusShown());
    // Registering to leave and cancelling it only set a mark; the player stays at the table
    // throughout.
    EXPECT_EQ(table.Stage, krvo::TableStage::InTable);
}

TEST_F(TableScene, AnOwnPlayCountsOnceTheServerConfirmsItAndATakenBackOneNever) {
    struct Case {
        const char* name;
        // The server's answer to the own four of a kind: the same play, or another one.
        bool confirmed;
        // The four-of-a-kind total expected after the answer, each case starting from 0.
        int32_t counted;
    };
    krvo::Statistics& counts = krvo::AccountManager::Instance().MyAccount.statistics;
    for (const Case& c : {Case{"confirmed", true, 1}, Case{"taken back", false, 0}}) {
        SCOPED_TRACE(c.name);
        counts.fourOfKind = 0;
        Join(0, {1, 2, 3});
        game.OnReponseExtension(static_cast<int32_t>(krvo::GameCommand::ROUND_START),
                                ParamObject());
        Hand("5S 5C 5D 5H 9S");
        Turn(0, {1});
        krvo::CardManager& cards = *krvo::CardManager::Instance();
        for (const char* name : {"5S", "5C", "5D", "5H"}) {
            // The selection is read anew for each name, since selecting one card may bring others
            // with it. A card already in it is skipped, because selecting it again could undo the
            // choice.
            const std::vector<std::string> selected =
                cards.CardSelects().value_or(std::vector<std::string>{});
            if (std::find(selected.begin(), selected.end(), name) != selected.end()) {
                continue;
            }
            for (krvo::CardItem* card : cards.Group(krvo::CardManager::SOUTH)) {
                if (card->CardName() == name) {
                    cards.SelectCard(*card);
                }
            }
        }
        control->TakeButton()->OnClick.Raise();
        ASSERT_EQ(own, std::vector<std::string>{"take"}) << "the echo shows at once";
        // The cards of the echoed take, so that the confirming answer below names exactly the play
        // that was sent.
        const std::vector<std::string> sent = game.InstantlyActionMessage()->Cards.value();
        EXPECT_EQ(counts.fourOfKind, 0) << "nothing counts before the server answers";
        if (c.confirmed) {
            Play(0, krvo::HandCardType::FourOfAKind, sent);
        } else {
            // An answer for the own seat with another play means the four of a kind didn't stand,
            // so it must never reach the counter.
            Play(0, krvo::HandCardType::Single, {"9S"});
        }
        EXPECT_EQ(counts.fourOfKind, c.counted);
        // The next turn could settle a play a second time; the total must be the same after it as
        // before.
        Turn(1, {0, 1});
        Seconds(1.0);
        EXPECT_EQ(counts.fourOfKind, c.counted) << "the next turn counts nothing more";
        // The check of the echo expects exactly one entry, so each case has to start with an empty
        // list.
        own.clear();
        engine::Destroy(scene->Object());
        core.Step();
    }
}

TEST_F(TableScene, OnlyASeatedPlayersRoundEndCountsAndFillsThePiggyBank) {
    struct Case {
        const char* who;
        int32_t mySeat;
        int32_t whiteWins;
        std::vector<int64_t> banked;
    };
    krvo::Statistics& counts = krvo::AccountManager::Instance().MyAccount.statistics;
    // The links are shared by all scenes, and the one set below writes to a local list. They are
    // put back at the end, before that list goes out of scope.
    const krvo::InGame::Links saved = krvo::InGame::GetLinks();
    std::vector<int64_t> banked;
    krvo::InGame::SetLinks({.addSaveMoney = [&](int64_t change) { banked.push_back(change); },
                            .message = {},
                            .notEnoughMoney = {},
                            .notEnoughGem = {}});
    for (const Case& c : {Case{"seated", 0, 1, {300}}, Case{"watcher", -1, 0, {}}}) {
        SCOPED_TRACE(c.who);
        counts.whiteWin = 0;
        banked.clear();
        Join(c.mySeat,
             c.mySeat < 0 ? std::vector<int32_t>{0, 1, 2, 3} : std::vector<int32_t>{1, 2, 3});
        // The arrays run by seat: each balance is the 100000 of the records plus its change, so
        // seat 0 has 100000 + 300 = 100300. That 300 is what the seated player banks. For the
        // watcher, seat 0 belongs to a bot, and the same message must neither count nor bank.
        game.OnReponseExtension(static_cast<int32_t>(krvo::GameCommand::ROUND_END),
                                ParamObject()
                                    .PutLongArray("c", {100300, 99900, 99800, 100000})
                                    .PutLongArray("chc", {300, -100, -200, 0})
                                    .PutIntArray("r", {4, 8, 8, 8}));
        core.Step();
        EXPECT_EQ(counts.whiteWin, c.whiteWins);
        EXPECT_EQ(banked, c.banked);
        engine::Destroy(scene->Object());
        core.Step();
    }
    krvo::InGame::SetLinks(saved);
}

// No server answer is fed and no frame is stepped between click and check, so the stage must
// change within the click itself. A seated player only registers and waits.
TEST_F(TableScene, ASpectatorsExitLeavesAtOnce) {
    Join(-1, {0, 1, 2, 3});
    control->ExitButton()->OnClick.Raise();
    EXPECT_EQ(table.Stage, krvo::TableStage::OutTable);
}

}  // namespace
