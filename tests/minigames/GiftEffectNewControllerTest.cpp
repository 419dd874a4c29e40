// The dice table's gifts driven by raised room events: positions relative to the own seat,
// wrapping at the room's size, a new gift replacing the old and a leaving player taking theirs.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/GiftManager.h"
#include "engine/EngineTestSupport.h"
#include "minigames/GiftEffectNewController.h"
#include "minigames/RealtimeRoomController.h"
#include "platform/TempFolder.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/prefs/PreferenceStore.h"
#include "table/GiftEffect.h"
#include "table/TableTemplates.h"

namespace {

using platform::ParamArray;
using platform::ParamObject;

// Builds a row of gift places and a room controller, then drives the gift controller from outside,
// through room commands and the gift manager's raised event. Init has to come first, because the
// seats command fixes the own seat that positions are counted from. A position then indexes both
// the places and giftEffects, so a test can raise a gift between two players and look for it in
// the receiver's slot and at the sender's place.
constexpr int32_t SEATS = 7;

class DiceGifts : public enginetest::EngineTest {
protected:
    DiceGifts() {
        platform::PreferenceStore::UseFile(_folder.Path() / "prefs.sqlite");
        krvo::RegisterTableTemplates();
        krvo::AccountManager::Instance().MyAccount.id = "me";
        engine::RectTransform& canvas = engine::CreateUiObject("Canvas");
        canvas.Object().AddComponent<engine::Canvas>();
        room = &engine::CreateObject("Rooms").AddComponent<krvo::RealtimeRoomController>();
        std::vector<engine::Transform*> places;
        for (int32_t i = 0; i < SEATS; ++i) {
            engine::RectTransform& place =
                engine::CreateUiObject("GiftPlace" + std::to_string(i), &canvas.Object());
            // The places differ only in x, 100 units apart, so the x of a gift is enough to tell
            // which place it starts from.
            place.SetAnchoredPosition({static_cast<float>(100 * i), 0});
            places.push_back(&place);
        }
        gifts = &canvas.Object().AddComponent<krvo::GiftEffectNewController>();
        gifts->SetPlaces(places);
        anchors = places;
        core.Step();
        core.Step();
        core.Step();
    }

    // Joins a room of seven with these seats taken ("me" at mySeat, "p" + seat elsewhere).
    void Init(int32_t mySeat, const std::vector<int32_t>& others) {
        platform::Room joined;
        joined.name = "room-1";
        joined.maxUsers = SEATS;
        room->OnRoomJoin(joined);
        ParamArray seats;
        auto seat = [](int32_t at, const std::string& id) {
            return ParamObject()
                .PutInt("playerId", at)
                .PutUtfString("id", id)
                .PutUtfString("name", id);
        };
        seats.AddParamObject(seat(mySeat, "me"));
        for (int32_t at : others) {
            seats.AddParamObject(seat(at, "p" + std::to_string(at)));
        }
        room->OnRoomCommand(1, ParamObject().PutParamArray("seats", std::move(seats)));
    }

    // Steps whole frames until game time has moved by at least this much. The 1e-6 absorbs
    // rounding in the summed frame times, which could otherwise cost one more frame.
    void Seconds(double seconds) {
        const double from = engine::Time::GameTime();
        while (engine::Time::GameTime() - from < seconds - 1e-6) {
            core.Step();
        }
    }

    krvo::RealtimeRoomController* room = nullptr;
    krvo::GiftEffectNewController* gifts = nullptr;
    // The same order as the places handed to the controller, so a position is also an index here.
    std::vector<engine::Transform*> anchors;

private:
    // Members are built before the constructor's body runs, so the folder exists when the
    // preference file is opened in it.
    testing_support::TempFolder _folder;
};

TEST_F(DiceGifts, PositionsCountFromTheOwnSeatAndWrapAtTheRoomSize) {
    const struct {
        int32_t mySeat;
        int32_t seat;
        int32_t position;
    } cases[] = {{0, 0, 0}, {0, 6, 6}, {3, 3, 0}, {3, 5, 2}, {3, 1, 5}, {6, 0, 1}, {6, 5, 6}};
    for (const auto& c : cases) {
        // The same controller joins again for each case, so the new own seat must replace the
        // former one.
        Init(c.mySeat, {});
        EXPECT_EQ(gifts->MyPlayerId(), c.mySeat);
        EXPECT_EQ(gifts->PositionOf(c.seat), static_cast<size_t>(c.position))
            << "own " << c.mySeat << ", seat " << c.seat;
    }
    // Seats run from 0 to 6. Outside that range there is no position, rather than one wrapped back
    // into the table.
    EXPECT_FALSE(gifts->PositionOf(SEATS).has_value());
    EXPECT_FALSE(gifts->PositionOf(-1).has_value());
}

TEST_F(DiceGifts, AGiftFliesBetweenPositionsReplacesTheOldAndLeavesWithItsPlayer) {
    Init(5, {6, 1});
    ASSERT_EQ(gifts->giftEffects.size(), static_cast<size_t>(SEATS));
    krvo::GiftManager& manager = krvo::GiftManager::Instance();
    // Seat 6 is position 1, seat 1 is position 3.
    manager.ReceiveGiftHandler.Raise({"p6", "p1", "gift_rose"});
    // Read without a step in between: the effect must be in the receiver's slot as soon as the
    // event is raised.
    krvo::GiftEffect* rose = gifts->giftEffects[3].Get();
    ASSERT_NE(rose, nullptr);
    EXPECT_NEAR(rose->GetTransform().Position().x, anchors[1]->Position().x, 0.01f);
    Seconds(krvo::GiftEffect::GROW_SECONDS + krvo::GiftEffect::JUMP_SECONDS + 0.1);
    EXPECT_EQ(rose->Object().Parent(), &anchors[3]->Object());

    manager.ReceiveGiftHandler.Raise({"me", "p1", "gift_beer"});
    // A slot belongs to the receiver, so a gift from another sender still ends the one before it.
    EXPECT_TRUE(rose->IsDisposed());
    krvo::GiftEffect* beer = gifts->giftEffects[3].Get();
    ASSERT_NE(beer, nullptr);
    EXPECT_NEAR(beer->GetTransform().Position().x, anchors[0]->Position().x, 0.01f);

    // The receiver is seated at position 1, so only the unknown sender can keep slot 1 empty.
    manager.ReceiveGiftHandler.Raise({"nobody", "p6", "gift_beer"});
    EXPECT_EQ(gifts->giftEffects[1].Get(), nullptr) << "a sender without a seat";

    room->OnRoomCommand(3, ParamObject().PutInt("playerId", 1));
    EXPECT_EQ(gifts->giftEffects[3].Get(), nullptr);
    EXPECT_TRUE(beer->IsDisposed());
    Seconds(2);
}

}  // namespace
