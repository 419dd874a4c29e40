// The card table drawn in a real window: a dealt hand fanned at the bottom with two cards
// raised, a turn clock half run, and a result effect over a seat.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "platform/TempFolder.h"
#include "platform/engine/ui/Image.h"
#include "platform/prefs/PreferenceStore.h"
#include "table/CardManager.h"
#include "table/CardStyleManager.h"
#include "table/Clock.h"
#include "table/EffectManager.h"
#include "table/TableTemplates.h"

namespace windowtest {
namespace {

using engine::Vector2;

class CardTableWindow : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        platform::PreferenceStore::UseFile(_folder.Path() / "prefs.sqlite");
        krvo::RegisterTableTemplates();
        // The object is inactive while the component is added and given its sprites, so it is
        // switched on only once the sprites are in place.
        engine::SceneObject& style = Place("CardStyle", {0, 0}, {0, 0}).Object();
        style.SetActive(false);
        style.AddComponent<krvo::CardStyleManager>().SetCardSprites(krvo::CardSpriteTemplates());
        style.SetActive(true);
        engine::SceneObject& table = Place("CardManager", {0, 0}, {1280, 720}).Object();
        // Anchors are placed in canvas units from the centre. The tests look for the hands at
        // these same points, so moving South, West or North means changing the sampled positions
        // too.
        krvo::CardManager::Anchors anchors;
        anchors.desk = &Place("Desk", {0, 0}, {100, 100}, &table);
        anchors.show = &Place("Show", {0, 60}, {100, 100}, &table);
        anchors.trick = &Place("Trick", {-420, 0}, {100, 100}, &table);
        anchors.players = {&Place("South", {0, -250}, {100, 100}, &table),
                           &Place("West", {-540, 0}, {100, 100}, &table),
                           &Place("North", {0, 270}, {100, 100}, &table),
                           &Place("East", {540, 0}, {100, 100}, &table)};
        anchors.spectator = &Place("Spectator", {0, -280}, {100, 100}, &table);
        manager = &table.AddComponent<krvo::CardManager>();
        manager->SetBaseCardItem(krvo::CARD_ITEM_TEMPLATE);
        manager->SetAnchors(anchors);
        effects =
            &Place("Effects", {0, 0}, {1280, 720}).Object().AddComponent<krvo::EffectManager>();
        // One frame passes with everything wired up before a test deals cards or starts a clock.
        engineLoop->Step();
    }

    // Counts 60 steps to the second and drops any fraction of a step: 7.0 gives 420 steps and 0.4
    // gives 24.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engineLoop->Step();
        }
    }
    // The point is in canvas units and goes through Screen, while the half sizes are added
    // afterwards and so are window pixels.
    int Ink(Vector2 canvasPoint, int halfWidth, int halfHeight) const {
        const Vector2 s = Screen(canvasPoint);
        return CountUnlike(static_cast<int>(s.x) - halfWidth, static_cast<int>(s.y) - halfHeight,
                           static_cast<int>(s.x) + halfWidth, static_cast<int>(s.y) + halfHeight,
                           Background());
    }

    krvo::CardManager* manager = nullptr;
    krvo::EffectManager* effects = nullptr;

private:
    testing_support::TempFolder _folder;
};

TEST_F(CardTableWindow, ADealtHandFansAtTheBottomWithTheSelectedCardsRaised) {
    manager->DealCards(
        1, {0, 1, 2, 3},
        {"3S", "4D", "5C", "6H", "8S", "9S", "9C", "1D", "JD", "QS", "KH", "AH", "2S"});
    // The deal is animated, so the hand is read only after it has had time to end; the size check
    // below confirms that all 13 cards arrived.
    Run(4.7);
    manager->PlayerActive(false, true, false);
    const std::vector<krvo::CardItem*> hand = manager->Group(krvo::CardManager::SOUTH);
    // This must stop the test on failure, since the lines below index the hand up to card 10.
    ASSERT_EQ(hand.size(), 13u);
    manager->SelectCard(*hand[1]);   // 4D
    manager->SelectCard(*hand[10]);  // KH
    Run(0.4);
    Draw();

    // The hand's row: every card's uncovered left strip shows ink, and a card face is white.
    for (int i = 0; i < 13; ++i) {
        // Cards stand 70 apart with card 6 in the middle, so card 0 is centred at -420 and its
        // strip at -460. A card reaches 60 to each side and the next one covers it from 10 right
        // of its centre; the box from 58 to 22 left of the centre therefore stays in the open
        // part.
        const float x = 70.0f * static_cast<float>(i - 6) - 40.0f;
        // The selected cards are looked for 50 higher, where the raise has taken them.
        const float lift = i == 1 || i == 10 ? 50.0f : 0.0f;
        EXPECT_GT(Ink({x, -250 + lift}, 18, 60), 1500) << "card " << i << " is not drawn";
    }
    // No card lies over the last one, so its right half is open: the point is 45 right of its
    // centre and 60 above it.
    const Vector2 face = Screen({70.0f * 6 + 45.0f, -250 + 60});
    EXPECT_TRUE(
        Near(At(static_cast<int>(face.x), static_cast<int>(face.y)), {255, 255, 255, 255}, 30))
        << "the last card shows its white face";
    // Above the row's top edge only the raised cards show; a card's middle column is its own
    // (its neighbours end 10 units short of it).
    for (int i = 0; i < 13; ++i) {
        // The row's top edge is at -250 + 84 = -166 and the box spans -159 to -123, just above it.
        // A card raised by 50 reaches -116 and fills the box of 16 by 36, or 576 pixels, while a
        // resting card leaves it empty.
        const int ink = Ink({70.0f * static_cast<float>(i - 6), -250 + 84 + 25}, 8, 18);
        if (i == 1 || i == 10) {
            EXPECT_GT(ink, 300) << "card " << i << " is not raised";
        } else {
            EXPECT_LT(ink, 20) << "card " << i << " is raised";
        }
    }
    // The other seats hold their face-down hands.
    EXPECT_GT(Ink({0, 270}, 100, 60), 5000);
    // West's hand is seen through a narrower box than North's, but has to reach the same count.
    EXPECT_GT(Ink({-540, 0}, 50, 60), 5000);
}

TEST_F(CardTableWindow, TheClockFillsAndAResultEffectShowsOverItsSeat) {
    engine::SceneObject& face = Place("Clock", {-300, 200}, {240, 30}).Object();
    auto& image = face.AddComponent<engine::Image>();
    image.SetType(engine::ImageType::Filled);
    image.SetColor({0.1f, 0.8f, 0.2f, 1.0f});
    auto& clock = face.AddComponent<krvo::Clock>();
    clock.Set(&image, nullptr, false);
    // The time is in milliseconds: after the 7 seconds run below, half of the 14000 has passed.
    clock.StartTime(14000);
    // The effect takes a screen position, so the canvas point (300, 200) has the window's centre
    // (640, 360) added and becomes (940, 560).
    effects->ShowResultTypeEffect(2, 1, {640 + 300, 360 + 200, 0});
    Run(7.0);
    Draw();

    // The face is 240 wide around -300, from -420 to -180, so at half time the fill ends at -300.
    // This box covers -400 to -320 inside the filled half, and the next covers -250 to -190 inside
    // the empty one.
    EXPECT_GT(Ink({-300 - 60, 200}, 40, 10), 600) << "the run half is filled";
    EXPECT_LT(Ink({-300 + 80, 200}, 30, 10), 20) << "the rest is empty";
    const Vector2 win = Screen({300, 200});
    // The plate's colour is read 110 pixels left of its centre, and the wide tolerance of 60
    // leaves room for shading.
    EXPECT_TRUE(
        Near(At(static_cast<int>(win.x) - 110, static_cast<int>(win.y)), {240, 180, 40, 255}, 60))
        << "the win plate is drawn";
    EXPECT_GT(Ink({300, 200}, 120, 30), 4000);
}

}  // namespace
}  // namespace windowtest
