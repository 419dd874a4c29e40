/*
 * Drives a recycling list through an engine whose clock the tests advance themselves, and checks
 * which slots it shows, how rows travel through the pool, and how it centres, wraps and flings. A
 * test builds its list through the fixture, changes the position or sends pointer events, steps
 * the engine so that the change takes effect, and then reads slots, positions and row counters.
 * The delegate that makes the rows belongs to the fixture and the list points to it, so tests that
 * build several lists destroy one before they reset the delegate for the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "EnhancedScrollSupport.h"
#include "engine/EngineTestSupport.h"
#include "foundation/Error.h"

namespace krvo {
namespace {

using uitest::CountingDelegate;
using uitest::ListRow;
using uitest::ListSetup;

class EnhancedScrollList : public enginetest::EngineTest {
protected:
    // Gives the list its count and runs one frame, after which the first rows are on show. With
    // the defaults, 100 rows of 100 make a content of 10000, so in the 500-high view the position
    // runs from 0 to 9500.
    EnhancedScroll& Make(const ListSetup& setup = {}, int32_t count = 100) {
        EnhancedScroll& list = uitest::MakeList(rows, setup);
        list.SetSizeData(count);
        core.Step();
        return list;
    }
    // The step belongs to the move: the shown slots are read after a frame has passed with the new
    // position.
    void ScrollTo(EnhancedScroll& list, float y) {
        list.SetContentPosition(y);
        core.Step();
    }
    // Slot indices of the rows shown, in list order.
    static std::vector<int32_t> ShownSlots(const EnhancedScroll& list) {
        std::vector<int32_t> slots;
        for (size_t i = 0; i < list.ShownCount(); ++i) {
            slots.push_back(list.ShownItem(i)->Index());
        }
        return slots;
    }
    // Both ends are included: Range(0, 4) holds five slots, and a first above last gives an empty
    // list.
    static std::vector<int32_t> Range(int32_t first, int32_t last) {
        std::vector<int32_t> r;
        for (int32_t i = first; i <= last; ++i) {
            r.push_back(i);
        }
        return r;
    }

    CountingDelegate rows;
};

// The view covers position to position + 500; first and last are the outermost slots shown, both
// included.
struct ViewCase {
    float position;
    int32_t first;
    int32_t last;
};

TEST_F(EnhancedScrollList, ShowsOnlyTheSlotsTouchingTheView) {
    // Row i spans 100i to 100i + 100. At 101 the view ends at 601, so it runs from slot 1 into
    // slot 6; at 9500 row 94 ends exactly on the near edge and is kept.
    const ViewCase cases[] = {
        {0, 0, 4},       // a far edge exactly on a row's end takes no extra row
        {50, 0, 5},      // half rows at both ends
        {100, 0, 5},     // a near edge exactly on a row's end keeps that row
        {101, 1, 6},     //
        {4990, 49, 54},  //
        {9500, 94, 99},  // the last page
    };
    EnhancedScroll& list = Make();
    // One list serves all the cases, so the larger jumps, such as 101 to 4990, leave no slot in
    // common and replace the whole set of rows.
    for (const ViewCase& c : cases) {
        ScrollTo(list, c.position);
        EXPECT_EQ(ShownSlots(list), Range(c.first, c.last)) << "at " << c.position;
        EXPECT_EQ(list.Start(), c.first);
        EXPECT_EQ(list.End(), c.last);
    }
}

// At most six rows of 100 are expected to touch the 500-high view at these positions, so a limit
// of seven leaves one spare, and pooled rows count towards it. The lower bound of six catches a
// list that passes by showing too little.
TEST_F(EnhancedScrollList, NeverKeepsMoreThanSevenRowsAliveAcrossAWholeSweep) {
    EnhancedScroll& list = Make();
    size_t most = 0;
    // A step of 7 is far below the row height, so no row is skipped and the edges fall at many
    // different offsets within a row.
    for (float y = 0; y <= 9500; y += 7) {
        ScrollTo(list, y);
        most = std::max(most, list.ShownCount());
        ASSERT_LE(list.ShownCount(), 7u) << "at " << y;
        ASSERT_LE(list.ShownCount() + list.PoolCount(), 7u) << "at " << y;
    }
    // The way back brings rows in at the near end; the limit on created below covers both
    // directions.
    for (float y = 9500; y >= 0; y -= 13) {
        ScrollTo(list, y);
        ASSERT_LE(list.ShownCount(), 7u) << "at " << y;
    }
    EXPECT_LE(rows.created, 7);
    EXPECT_GE(most, 6u);
}

TEST_F(EnhancedScrollList, ScrollingOneRowRecyclesExactlyOne) {
    EnhancedScroll& list = Make();
    ScrollTo(list, 50);
    ASSERT_EQ(ShownSlots(list), Range(0, 5));
    // Keeps hold of the object itself, to prove that the row leaving slot 0 is the very one that
    // turns up in slot 6.
    auto* firstRow = static_cast<ListRow*>(list.ShownItem(0));
    const int created = rows.created;
    const int filled = rows.filled;

    ScrollTo(list, 150);
    EXPECT_EQ(ShownSlots(list), Range(1, 6));
    EXPECT_EQ(rows.created, created);    // the pooled row came back
    EXPECT_EQ(rows.filled, filled + 1);  // only the new slot was filled
    EXPECT_EQ(firstRow->deactivated, 1);
    EXPECT_EQ(list.ShownItem(5), firstRow);
    EXPECT_EQ(firstRow->data, 6);
    // An empty pool shows that the row was put away and taken out again within the same frame.
    EXPECT_EQ(list.PoolCount(), 0u);
}

struct KindCase {
    const char* name;
    std::function<int32_t(int32_t)> kind;
    int newRows;  // rows made when the view moves from [0,5] to [1,6]
};

TEST_F(EnhancedScrollList, PooledRowsAreReusedOnlyForTheirOwnKind) {
    // Moving on, slot 0 leaves and slot 6 enters. With alternating kinds both are kind 0, so the
    // row fits; in the last case the pool offers kind 0 while slot 6 wants kind 1, so one row must
    // be made.
    const KindCase cases[] = {
        {"one kind", [](int32_t) { return 0; }, 0},
        {"alternating kinds", [](int32_t s) { return s % 2; }, 0},
        {"a new kind from slot 6", [](int32_t s) { return s < 6 ? 0 : 1; }, 1},
    };
    for (const KindCase& c : cases) {
        // The reset clears the counters and restores the default functions. It comes before Make,
        // so the new list starts with this case's kinds.
        rows = CountingDelegate{};
        rows.kind = c.kind;
        EnhancedScroll& list = Make();
        ScrollTo(list, 50);
        const int created = rows.created;
        ScrollTo(list, 150);
        EXPECT_EQ(rows.created - created, c.newRows) << c.name;
        EXPECT_EQ(static_cast<ListRow*>(list.ShownItem(5))->GetType(), c.kind(6)) << c.name;
        engine::Destroy(list.Object());
        core.Step();
    }
}

// The two padding elements stand in for the slots that have no row, so the layout group places the
// rows shown where they would sit in the full list.
TEST_F(EnhancedScrollList, RowsSitBetweenThePaddingElementsInSlotOrder) {
    EnhancedScroll& list = Make({.spacing = 10});
    ScrollTo(list, 330);  // slots are 110 apart: [3, 7]
    ASSERT_EQ(ShownSlots(list), Range(3, 7));
    engine::SceneObject& content = list.ScrollRect()->Content()->Object();
    std::vector<std::string> order;
    for (engine::SceneObject* child : content.Children()) {
        // Switched-off children do not count, which leaves the two padding elements and the five
        // rows.
        if (child->ActiveSelf()) {
            order.push_back(child->Name());
        }
    }
    EXPECT_EQ(order.front(), "Padding First");
    EXPECT_EQ(order.back(), "Padding Last");
    EXPECT_EQ(order.size(), 7u);
    auto* first = content.FindChild("Padding First")->GetComponent<engine::LayoutElement>();
    auto* last = content.FindChild("Padding Last")->GetComponent<engine::LayoutElement>();
    // Slot 3 starts at 330, but the group adds its own spacing of 10 after the element, so the
    // element takes 320.
    EXPECT_FLOAT_EQ(first->PreferredHeight(), 3 * 110 - 10);
    // The content ends at 10990 and slot 7 at 870; less one spacing, 10110 remains.
    EXPECT_FLOAT_EQ(last->PreferredHeight(), 99 * 110 + 100 - (7 * 110 + 100) - 10);
    // Written as i + 1 < count because count - 1 would wrap round to a huge number if no row were
    // shown.
    for (size_t i = 0; i + 1 < list.ShownCount(); ++i) {
        EXPECT_LT(list.ShownItem(i)->transform().Object().SiblingIndex(),
                  list.ShownItem(i + 1)->transform().Object().SiblingIndex());
    }
}

TEST_F(EnhancedScrollList, NoItemsLeavesTheContentAsLargeAsTheView) {
    EnhancedScroll& list = Make({}, 0);
    EXPECT_EQ(list.SlotCount(), 0u);
    EXPECT_EQ(list.ShownCount(), 0u);
    EXPECT_FLOAT_EQ(list.ScrollRect()->Content()->Height(), 500);
    // One more frame makes sure that no row is made late for an empty list.
    core.Step();
    EXPECT_EQ(rows.created, 0);
}

TEST_F(EnhancedScrollList, ContentExtentFollowsSizesSpacingAndPaddings) {
    // Set before Make, so that these sizes apply when the list measures its slots.
    rows.height = [](int32_t i) {
        return i % 2 == 0 ? 50.0f : 150.0f;
    };
    EnhancedScroll& list = Make({.spacing = 5, .padding = {0, 0, 20, 30}}, 10);
    EXPECT_FLOAT_EQ(list.SlotRect(0).y, 20);
    // Slot 1 starts at 20 + 50 + 5 = 75, and slot 2 at 75 + 150 + 5 = 230.
    EXPECT_FLOAT_EQ(list.SlotRect(1).y, 75);
    EXPECT_FLOAT_EQ(list.SlotRect(2).y, 230);
    // 5 x 50 + 5 x 150 + 9 x 5 between them + both paddings
    EXPECT_FLOAT_EQ(list.ScrollRect()->Content()->Height(), 1000 + 45 + 50);
}

// An infinite list lays its items out three times, so slots is three times items when the mode
// stays on and equal to items when it goes off.
struct InfiniteCase {
    int32_t items;
    float topPadding;
    bool staysInfinite;
    size_t slots;
};

TEST_F(EnhancedScrollList, InfiniteModeSwitchesItselfOffWhenTheItemsFitTheView) {
    // Five rows of 100 fill the 500-high view exactly and the mode goes off; with 10 of padding
    // the extent is 510 and it stays on.
    const InfiniteCase cases[] = {
        {3, 0, false, 3},
        {5, 0, false, 5},   // exactly the view's extent still fits
        {5, 10, true, 15},  // the padding pushes it past the view
        {10, 0, true, 30},
    };
    for (const InfiniteCase& c : cases) {
        rows = CountingDelegate{};
        EnhancedScroll& list =
            Make({.padding = {0, 0, c.topPadding, 0}, .infinite = true}, c.items);
        EXPECT_EQ(list.InfinityMode, c.staysInfinite) << c.items << " items";
        EXPECT_EQ(list.SlotCount(), c.slots) << c.items << " items";
        // MakeList sets clamped movement, so unrestricted movement here is the infinite list's
        // doing.
        EXPECT_EQ(list.ScrollRect()->Movement() == engine::MovementType::Unrestricted,
                  c.staysInfinite);
        engine::Destroy(list.Object());
        core.Step();
    }
}

TEST_F(EnhancedScrollList, InfiniteModeJumpsBackIntoTheMiddleCycleAndKeepsTheFling) {
    EnhancedScroll& list = Make({.infinite = true}, 10);  // 30 slots, a cycle of 1000
    core.Step();
    // Starting at the very top lies before slot 2, so the list has jumped one cycle down.
    EXPECT_FLOAT_EQ(list.ContentPosition(), 1000);
    // The view covers 1000 to 1500. Slot 9 ends exactly at 1000 and is kept, while slot 15 starts
    // at 1500 and is left out.
    EXPECT_EQ(ShownSlots(list), Range(9, 14));
    engine::ScrollView& scroll = *list.ScrollRect();
    scroll.SetInertia(true);
    scroll.SetDecelerationRate(1);  // the fling keeps its speed
    list.SetContentPosition(1795);
    // At 300 units a second, a frame of 1/60 s gives the 5 units that carry the list to 1800.
    scroll.SetVelocity({0, 300});
    core.Step();  // 5 units on: past slot 18's start, so back one cycle
    EXPECT_NEAR(list.ContentPosition(), 800, 1e-3);
    EXPECT_EQ(list.ScrollRect()->Velocity().y, 300);
    for (size_t i = 0; i < list.ShownCount(); ++i) {
        // Slots repeat the items, so the data is the slot modulo 10: slot 12 shows item 2.
        EXPECT_EQ(static_cast<ListRow*>(list.ShownItem(i))->data, list.ShownItem(i)->Index() % 10);
    }
}

struct CentreCase {
    int32_t asked;
    int32_t centred;
};

TEST_F(EnhancedScrollList, CentringWrapsIndicesOutsideTheSlots) {
    const CentreCase cases[] = {{-1, 99}, {100, 0}, {42, 42}};
    for (const CentreCase& c : cases) {
        rows = CountingDelegate{};
        EnhancedScroll& list = Make();
        // Declared inside the loop and captured by reference, so the list holding the handler is
        // destroyed before the vector goes out of scope.
        std::vector<int32_t> raised;
        list.CenterItemHandler.Add(
            [&raised](EnhancedScroll&, CenterItemEventArgs e) { raised.push_back(e.Index); });
        list.CenterItem(c.asked, true);
        core.Step();
        core.Step();
        EXPECT_EQ(raised, std::vector<int32_t>{c.centred}) << c.asked;
        ASSERT_NE(list.CenterItemShown(), nullptr) << c.asked;
        EXPECT_EQ(list.CenterItemShown()->Index(), c.centred);
        // The row hears of it once, although two frames have passed.
        EXPECT_EQ(static_cast<ListRow*>(list.CenterItemShown())->centred, 1);
        engine::Destroy(list.Object());
        core.Step();
    }
}

TEST_F(EnhancedScrollList, CentringInTheMiddlePutsTheRowUnderTheViewCentre) {
    EnhancedScroll& list = Make();
    list.CenterItem(42, true);
    core.Step();
    // Row 42 spans 4200..4300; its centre 4250 sits at the middle of the 500-high view.
    EXPECT_FLOAT_EQ(list.ContentPosition(), 4000);
}

TEST_F(EnhancedScrollList, AHorizontalListCentresBySlidingTheContentLeft) {
    EnhancedScroll& list = Make({.horizontal = true});
    EXPECT_FALSE(list.IsVertical());
    EXPECT_FLOAT_EQ(list.ScrollRect()->Content()->Width(), 10000);
    // Slot 3 starts exactly at 300, the view's far edge, so it is not shown.
    EXPECT_EQ(ShownSlots(list), Range(0, 2));
    list.CenterItem(10, true);
    core.Step();
    core.Step();
    // Column 10 spans 1000..1100; the 300-wide view shows 900..1200 with it in the middle.
    EXPECT_FLOAT_EQ(list.ContentPosition(), -900);
    EXPECT_EQ(ShownSlots(list), Range(8, 11));
    ASSERT_NE(list.CenterItemShown(), nullptr);
    EXPECT_EQ(list.CenterItemShown()->Index(), 10);
}

// The speed comes from the last measured step, not the whole drag: from 310 to 318 is 8, where the
// full way from 300 would be 18. The sideways move to 130 adds nothing in a vertical list.
TEST_F(EnhancedScrollList, InInfiniteModeAReleaseFlingsByTheLastDragStep) {
    EnhancedScroll& list = Make({.infinite = true}, 10);
    engine::PointerEventData event;
    event.position = {100, 300};
    list.OnPointerDown(event);
    list.OnBeginDrag(event);
    core.Advance(0.1);
    event.position = {100, 310};
    list.OnDrag(event);  // more than 0.05 s on: the step is measured from here
    event.position = {130, 318};
    list.OnEndDrag(event);
    EXPECT_FALSE(list.IsDrag());
    EXPECT_EQ(list.ScrollRect()->Velocity(), (engine::Vector2{0, EnhancedScroll::BOOST * 8}));
}

TEST_F(EnhancedScrollList, ASlowReleaseMovesTheNearestRowToTheCentre) {
    // Row 4's centre, 450, is 70 away from the view centre against 30 for row 3. Centring row 3
    // means a position of 350 - 250 = 100.
    EnhancedScroll& list = Make({.snap = true});
    ScrollTo(list, 130);  // view centre 380: row 3 (centre 350) is nearest
    std::vector<int32_t> raised;
    list.CenterItemHandler.Add(
        [&raised](EnhancedScroll&, CenterItemEventArgs e) { raised.push_back(e.Index); });
    // The event keeps its default position from press to release, so the pointer has no speed and
    // the list settles at once instead of flinging.
    engine::PointerEventData event;
    list.OnPointerDown(event);
    list.OnBeginDrag(event);
    list.OnEndDrag(event);
    core.Step();
    EXPECT_EQ(raised, std::vector<int32_t>{3});
    EXPECT_EQ(list.CenterIndex(), 3);
    // Longer than the glide to the centre takes, so the position read next is the final one.
    core.Advance(0.6);
    EXPECT_NEAR(list.ContentPosition(), 100, 1e-3);
    core.Step();
    EXPECT_EQ(raised.size(), 1u);  // settles once per release
}

TEST_F(EnhancedScrollList, ANormalizedPositionIsClampedAndAppliedAtTheEndOfTheFrame) {
    // Each pair holds the value asked for and the value expected once the frame has ended.
    const float cases[][2] = {{1.5f, 1.0f}, {-2.0f, 0.0f}, {0.25f, 0.25f}};
    EnhancedScroll& list = Make();
    for (const auto& c : cases) {
        list.SetScrollNormalizedPosition(c[0]);
        core.Step();
        EXPECT_NEAR(list.ScrollRect()->VerticalNormalizedPosition(), c[1], 1e-5) << c[0];
    }
}

TEST_F(EnhancedScrollList, ClearAllDisposesEveryRowLastFirst) {
    EnhancedScroll& list = Make();
    ScrollTo(list, 50);
    ScrollTo(list, 150);
    // The view at 150 shows slots 1 to 6, so six rows go to the pool; ClearAll then empties the
    // pool and drops the slots as well.
    list.PushAllPool();
    EXPECT_EQ(list.ShownCount(), 0u);
    EXPECT_EQ(list.PoolCount(), 6u);
    list.ClearAll();
    EXPECT_EQ(list.PoolCount(), 0u);
    EXPECT_EQ(list.SlotCount(), 0u);
}

TEST_F(EnhancedScrollList, BadCountsAreRefused) {
    // Calls MakeList directly because the fixture's Make would already pass a valid count.
    EnhancedScroll& list = uitest::MakeList(rows);
    EXPECT_THROW(list.SetSizeData(-1), Error);
    engine::RectTransform& other = engine::CreateUiObject("Other");
    auto& scroll = other.Object().AddComponent<engine::ScrollView>();
    scroll.SetContent(&engine::CreateUiObject("C", &other.Object()));
    // Init is left out on purpose, so even a valid count of 3 has to be refused.
    auto& orphan = other.Object().AddComponent<EnhancedScroll>();
    EXPECT_THROW(orphan.SetSizeData(3), Error);  // no delegate
}

}  // namespace
}  // namespace krvo
