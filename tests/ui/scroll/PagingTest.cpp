/*
 * Exercises a pager, a snapping carousel, a scroll view nested in other drag handlers, a slide
 * show and separator lines, each on a small scene built by hand. The pager, carousel and slide
 * show fixtures build their tree switched off, wire it up and then switch it on, so that the
 * components start with their references in place. Input goes straight to the pointer handlers and
 * time passes only when a test advances the clock. Results are read from label texts, positions,
 * button states or a journal in which the callbacks note their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "foundation/Error.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/LineItem.h"
#include "ui/scroll/PaginationBox.h"
#include "ui/scroll/ScrollRectEx2.h"
#include "ui/scroll/ScrollRectHelper.h"
#include "ui/scroll/ScrollRectSnap.h"
#include "ui/scroll/SlideBox.h"

namespace krvo {
namespace {

using engine::Vector2;
using engine::Vector3;

// Calls the button's handler directly, with no hit testing in between. A locked button gets the
// same call, so ignoring it is up to the button.
void Click(engine::Button& button) {
    engine::PointerEventData event;
    button.OnPointerClick(event);
}

// ---- pager

class Pager : public enginetest::EngineTest {
protected:
    Pager() {
        engine::RectTransform& root = engine::CreateUiObject("Pager");
        // Keeps the pager from starting before it has its buttons, its label and the listener.
        root.Object().SetActive(false);
        first = &engine::CreateUiObject("First", &root.Object())
                     .Object()
                     .AddComponent<engine::Button>();
        prev =
            &engine::CreateUiObject("Prev", &root.Object()).Object().AddComponent<engine::Button>();
        next =
            &engine::CreateUiObject("Next", &root.Object()).Object().AddComponent<engine::Button>();
        end =
            &engine::CreateUiObject("End", &root.Object()).Object().AddComponent<engine::Button>();
        label = &engine::CreateUiObject("Label", &root.Object())
                     .Object()
                     .AddComponent<engine::RichText>();
        pager = &root.Object().AddComponent<PaginationBox>();
        pager->SetButtons(first, prev, next, end);
        pager->SetStatusText(label);
        // Pages are raised counting from zero, while the label counts from one. Listening begins
        // before the root is switched on, so a page raised during the start would be recorded too.
        pager->OnUpdatePageHandler.Add([this](int32_t page) { raised.push_back(page); });
        root.Object().SetActive(true);
        core.Step();
        core.Step();  // the deferred start: the buttons are listened to from here on
    }
    // Which buttons can be pressed, in the order first, previous, next, end.
    std::string Locks() const {
        std::string s;
        for (const engine::Button* b : {first, prev, next, end}) {
            s += b->Interactable() ? '1' : '0';
        }
        return s;
    }

    engine::Button* first = nullptr;
    engine::Button* prev = nullptr;
    engine::Button* next = nullptr;
    engine::Button* end = nullptr;
    engine::RichText* label = nullptr;
    PaginationBox* pager = nullptr;
    std::vector<int32_t> raised;
};

TEST_F(Pager, ShowsDashesUntilItHasData) {
    EXPECT_EQ(label->GetText(), "-/-");
}

// The page counts from zero and the label from one, so page 1 of three reads 2/3.
struct PageCase {
    int32_t page, total, limit;
    std::string label;
    std::string locks;  // first, previous, next, end
};

TEST_F(Pager, SetDataCountsThePagesAndLocksTheButtons) {
    // The page count is total divided by limit, rounded up and at least 1: 36 by 18 gives 2, 37
    // gives 3, and 0 still gives 1.
    const PageCase cases[] = {
        {0, 0, 18, "1/1", "0000"},   // nothing to page through
        {0, 36, 18, "1/2", "0011"},  // exactly two full pages
        {0, 37, 18, "1/3", "0011"},  // one item over starts a third page
        {1, 37, 18, "2/3", "1111"},
        {2, 37, 18, "3/3", "1100"},  // the last page: next and end are locked
        {0, 1, 18, "1/1", "0000"},
    };
    for (const PageCase& c : cases) {
        pager->SetData(c.page, c.total, c.limit);
        EXPECT_EQ(label->GetText(), c.label) << c.total << "/" << c.limit;
        EXPECT_EQ(Locks(), c.locks) << c.total << "/" << c.limit << " page " << c.page;
    }
    // Setting data never raises a page here, so a listener that answers a page with new data does
    // not set off a loop.
    EXPECT_TRUE(raised.empty());
}

TEST_F(Pager, ALimitBelowOneIsRefusedAndANegativeCountIsEmpty) {
    EXPECT_THROW(pager->SetData(0, 3, 0), Error);
    EXPECT_THROW(pager->SetData(0, 3, -18), Error);
    // The refused calls left the label as it was before any data arrived.
    EXPECT_EQ(label->GetText(), "-/-");
    // Minus five items count as none, which gives the same single, locked page as a total of 0.
    pager->SetData(0, -5, 18);
    EXPECT_EQ(label->GetText(), "1/1");
    EXPECT_EQ(Locks(), "0000");
}

TEST_F(Pager, TheButtonsMoveThePageAndRaiseIt) {
    pager->SetData(0, 90, 18);  // five pages
    Click(*next);
    Click(*next);
    EXPECT_EQ(label->GetText(), "3/5");
    Click(*end);
    EXPECT_EQ(label->GetText(), "5/5");
    EXPECT_EQ(Locks(), "1100");
    Click(*next);  // locked on the last page: nothing happens
    Click(*prev);
    Click(*first);
    // The clicks give next 1, next 2, end 4, previous 3 and first 0. The click on the locked
    // button adds no entry between 4 and 3.
    EXPECT_EQ(raised, (std::vector<int32_t>{1, 2, 4, 3, 0}));
    EXPECT_EQ(label->GetText(), "1/5");
    EXPECT_EQ(Locks(), "0011");
}

TEST_F(Pager, AnOwnFormatIsFilledWithPageAndCount) {
    // A placeholder may appear more than once, and {0} takes the page counted from one: page 1
    // prints as 2, and 40 items by 10 make 4 pages.
    pager->SetFormatStatus("Trang {0} / {1} ({0})");
    pager->SetData(1, 40, 10);
    EXPECT_EQ(label->GetText(), "Trang 2 / 4 (2)");
}

// ---- snap carousel

class SnapItem : public engine::Component, public IScrollRectSnapItem {
public:
    int32_t Index() const override { return _index; }
    void SetIndex(int32_t index) override { _index = index; }
    // Null if the object carries a plain transform instead of a RectTransform.
    engine::RectTransform* rectTransform() const override {
        return dynamic_cast<engine::RectTransform*>(&GetTransform());
    }
    // Looked up on each call, and null for an item without a button, such as the switched-off one
    // in the carousel fixture.
    engine::Button* button() const override { return Object().GetComponent<engine::Button>(); }
    void OnCenter() override { journal->push_back(Object().Name() + ".Center"); }
    void OnOver() override { journal->push_back(Object().Name() + ".Over"); }
    void OnSelect() override { journal->push_back(Object().Name() + ".Select"); }

    // The callbacks write through this pointer without a check, so it has to be set before the
    // carousel can centre or select the item.
    enginetest::Journal* journal = nullptr;

private:
    int32_t _index = -1;
};

class SnapCarousel : public enginetest::EngineTest {
protected:
    // The centre index is static and so shared by every carousel. Resetting it before and after
    // each test keeps one test from restoring the position another left behind.
    SnapCarousel() { ScrollRectSnap::SetCenterIndex(-1); }
    ~SnapCarousel() override { ScrollRectSnap::SetCenterIndex(-1); }

    // A 600-wide viewport whose content holds items 250 apart from x = 0; an inactive object
    // and a plain one sit among them and are skipped.
    ScrollRectSnap& Make(int items, std::function<void(ScrollRectSnap&)> setup = nullptr) {
        engine::RectTransform& view = engine::CreateUiObject("View");
        view.SetSizeDelta({600, 200});
        // The items, the scroll view and the caller's setup all have to be in place before the
        // carousel starts and loads its children.
        view.Object().SetActive(false);
        content = &engine::CreateUiObject("Content", &view.Object());
        for (int i = 0; i < items; ++i) {
            // Puts the two strays between the first and the second item, so Item1 is the fourth
            // child yet must get index 1. An index taken from the sibling order would show up as
            // wrong.
            if (i == 1) {
                engine::CreateUiObject("Plain", &content->Object());
                engine::RectTransform& off = engine::CreateUiObject("Off", &content->Object());
                off.Object().AddComponent<SnapItem>().journal = &journal;
                off.Object().SetActive(false);
            }
            engine::RectTransform& rect =
                engine::CreateUiObject("Item" + std::to_string(i), &content->Object());
            rect.SetSizeDelta({200, 200});
            // Centring item i means a content position of -250i, which is where the expected
            // values below come from.
            rect.SetAnchoredPosition({250.0f * static_cast<float>(i), 0});
            rect.Object().AddComponent<engine::Button>();
            rect.Object().AddComponent<SnapItem>().journal = &journal;
        }
        auto& scroll = view.Object().AddComponent<engine::ScrollView>();
        scroll.SetContent(content);
        scroll.SetVertical(false);
        // With clamped movement the scroll view could pull the content back from the positions
        // that centre the outer items.
        scroll.SetMovementType(engine::MovementType::Unrestricted);
        auto& snap = view.Object().AddComponent<ScrollRectSnap>();
        snap.SetScrollRect(&scroll);
        if (setup) {
            // Runs while the view is still off, so the default and save settings count for the
            // first centring.
            setup(snap);
        }
        view.Object().SetActive(true);
        core.Step();  // first frame: items loaded
        core.Step();  // one frame later: centred
        return snap;
    }
    float ContentX() const { return content->AnchoredPosition().x; }
    // Sends just the start and the release, seconds apart, and no drag events between. The content
    // therefore stays put until the release, and the carousel has the travel and its duration to
    // judge by.
    void Drag(ScrollRectSnap& snap, float dx, double seconds) {
        engine::PointerEventData event;
        event.position = {500, 100};
        snap.OnBeginDrag(event);
        core.Advance(seconds);
        event.position = {500 + dx, 100};
        snap.OnEndDrag(event);
    }

    engine::RectTransform* content = nullptr;
    enginetest::Journal journal;
};

TEST_F(SnapCarousel, LoadsTheActiveItemsInOrderAndCentresTheDefault) {
    ScrollRectSnap& snap = Make(3, [](ScrollRectSnap& s) { s.SetDefaultSnap(2); });
    ASSERT_EQ(snap.ChildCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(snap.Child(i)->Index(), static_cast<int32_t>(i));
    }
    EXPECT_EQ(snap.CenterItem(), snap.Child(2));
    EXPECT_FLOAT_EQ(ContentX(), -500);
    // A single entry shows that the carousel went straight to the default without centring another
    // item first.
    EXPECT_EQ(journal, (enginetest::Journal{"Item2.Center"}));
}

// The shared index wins if saving is on and the index fits the carousel; otherwise the default is
// used if it fits, and item 0 if it does not.
struct RestoreCase {
    const char* name;
    int32_t shared;
    bool saveCenter;
    int32_t defaultSnap;
    int32_t centred;
};

TEST_F(SnapCarousel, RestoresTheSharedIndexWhenItFits) {
    // With three items a shared 7 is out of range, so the default 1 applies; in the last case
    // neither -1 nor 5 fits, which leaves item 0.
    const RestoreCase cases[] = {
        {"shared index", 2, true, 0, 2},
        {"not saved", 2, false, 1, 1},
        {"shared index from a longer carousel", 7, true, 1, 1},
        {"default out of range", -1, true, 5, 0},
    };
    for (const RestoreCase& c : cases) {
        // Has to precede Make, where the carousel starts and picks its first item.
        ScrollRectSnap::SetCenterIndex(c.shared);
        ScrollRectSnap& snap = Make(3, [&c](ScrollRectSnap& s) {
            s.SetSaveCenter(c.saveCenter);
            s.SetDefaultSnap(c.defaultSnap);
        });
        ASSERT_NE(snap.CenterItem(), nullptr) << c.name;
        EXPECT_EQ(snap.CenterItem()->Index(), c.centred) << c.name;
        engine::Destroy(snap.Object());
        core.Step();
    }
}

TEST_F(SnapCarousel, AnEmptyCarouselCentresNothing) {
    ScrollRectSnap& snap = Make(0);
    EXPECT_EQ(snap.CenterItem(), nullptr);
    // With no items there is no nearest one, so callers have to be ready for null.
    EXPECT_EQ(snap.FindNearest({}), nullptr);
}

struct FlickCase {
    const char* name;
    float dx;        // pointer travel, screen pixels
    double seconds;  // drag length
    int32_t centred;
};

TEST_F(SnapCarousel, AReleaseSnapsToTheItemNearestTheAimPoint) {
    // Items sit at 0, 250, 500 and 750. An aim of +300 is 50 from item 1 and 200 from item 2; +600
    // is 100 from item 2 and 150 from item 3. A drag of 0.5 s is too slow to count as a flick, so
    // its travel is ignored.
    const FlickCase cases[] = {
        {"flick left by 300 aims at +300", -300, 0.1, 1},
        {"flick left by 600 aims at +600", -600, 0.1, 2},
        {"flick right aims behind the first", 300, 0.1, 0},
        {"a slow drag aims at the centre", -300, 0.5, 0},
    };
    for (const FlickCase& c : cases) {
        ScrollRectSnap& snap = Make(4);
        Drag(snap, c.dx, c.seconds);
        // Gives the glide time to finish before the position is compared.
        core.Advance(0.6);
        ASSERT_NE(snap.CenterItem(), nullptr) << c.name;
        EXPECT_EQ(snap.CenterItem()->Index(), c.centred) << c.name;
        EXPECT_NEAR(ContentX(), -250.0f * static_cast<float>(c.centred), 1e-3) << c.name;
        engine::Destroy(snap.Object());
        core.Step();
    }
}

TEST_F(SnapCarousel, TiesGoToTheEarlierItem) {
    ScrollRectSnap& snap = Make(3);
    // 125 lies exactly halfway between 0 and 250 and goes to the earlier item; at 126 the second
    // is nearer, 124 against 126.
    EXPECT_EQ(snap.FindNearest({125, 0, 0}), snap.Child(0));
    EXPECT_EQ(snap.FindNearest({126, 0, 0}), snap.Child(1));
}

TEST_F(SnapCarousel, WithoutSubscribersTheSharedIndexNeverChanges) {
    ScrollRectSnap& snap = Make(3);
    // This snap runs before anyone listens, so the shared index keeps its -1. The same call with a
    // subscriber stores the index.
    snap.SnapTo(*snap.Child(2), true);
    EXPECT_EQ(ScrollRectSnap::CenterIndex(), -1);
    std::vector<int32_t> heard;
    snap.CenterHandler.Add([&heard](IScrollRectSnapItem* item) { heard.push_back(item->Index()); });
    snap.SnapTo(*snap.Child(1), true);
    EXPECT_EQ(ScrollRectSnap::CenterIndex(), 1);
    EXPECT_EQ(heard, std::vector<int32_t>{1});
}

TEST_F(SnapCarousel, AClickOnTheCentredItemSelectsItWithoutMoving) {
    ScrollRectSnap& snap = Make(3);
    // Drops the entry left by the first centring, so that only the clicks are recorded.
    journal.clear();
    Click(*snap.Child(0)->button());
    // Time passes although no move is expected; a glide started by mistake would show in the
    // position.
    core.Advance(0.6);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    EXPECT_EQ(journal, (enginetest::Journal{"Item0.Select"}));
    Click(*snap.Child(2)->button());  // another item: the carousel moves to it
    core.Advance(0.6);
    EXPECT_NEAR(ContentX(), -500, 1e-3);
    // The old item hears that it lost the centre before the new one hears that it gained it, and
    // the click that moves the carousel does not also select the item.
    EXPECT_EQ(journal, (enginetest::Journal{"Item0.Select", "Item0.Over", "Item2.Center"}));
}

TEST_F(SnapCarousel, ADragStopsTheRunningSnap) {
    ScrollRectSnap& snap = Make(3);
    snap.SnapTo(*snap.Child(2), false);
    // Leaves the glide unfinished, so that the drag really interrupts a movement.
    core.Advance(0.1);
    engine::PointerEventData event;
    snap.OnBeginDrag(event);
    // Read right after the drag began; any part of the glide still running would shift the content
    // in the next half second.
    const float held = ContentX();
    core.Advance(0.5);
    EXPECT_FLOAT_EQ(ContentX(), held);
}

TEST_F(SnapCarousel, TheHelperScrollsAnItemIntoPlaceAFrameLater) {
    ScrollRectSnap& snap = Make(3);
    auto& helper = snap.Object().AddComponent<ScrollRectHelper>();
    // The last argument chooses between a jump and a glide. The jump happens a frame later, so the
    // content is still at 0 right after the call.
    helper.MoveItem(*snap.Child(2)->rectTransform(), false);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    core.Step();
    EXPECT_FLOAT_EQ(ContentX(), -500);
    helper.MoveItem(*snap.Child(1)->rectTransform(), true);
    // The second move glides, so it is given time to arrive at -250.
    core.Advance(0.6);
    EXPECT_NEAR(ContentX(), -250, 1e-3);
}

// ---- nested scroll view

class DragProbe : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    // The object's name comes first in the entry, so the journal shows which ancestor was told and
    // in what order.
    void OnBeginDrag(engine::PointerEventData&) override {
        journal->push_back(Object().Name() + ".Begin");
    }
    void OnDrag(engine::PointerEventData&) override {
        journal->push_back(Object().Name() + ".Drag");
    }
    void OnEndDrag(engine::PointerEventData&) override {
        journal->push_back(Object().Name() + ".End");
    }
    enginetest::Journal* journal = nullptr;
};

// The delta is the pointer's movement when the drag begins, which decides where the whole drag
// goes.
struct RouteCase {
    const char* name;
    bool horizontal, vertical;
    Vector2 delta;
    bool toParents;
};

TEST(NestedScrollView, HandsDragsAcrossItsAxisToEveryEnclosingHandler) {
    // A drag goes to the parents if its larger part lies across the list's single axis: {10, 2}
    // leaves a vertical list and {2, -10} a horizontal one. Equal parts, as in {5, -5}, stay, and
    // a list that scrolls both ways has no foreign axis.
    const RouteCase cases[] = {
        {"vertical list, sideways drag", false, true, {10, 2}, true},
        {"vertical list, drag along it", false, true, {2, 10}, false},
        {"vertical list, diagonal drag stays", false, true, {5, -5}, false},
        {"horizontal list, upward drag", true, false, {2, -10}, true},
        {"free list keeps everything", true, true, {10, 2}, false},
    };
    for (const RouteCase& c : cases) {
        // Each case gets its own engine, which is quit at the end of the round before the next one
        // is made.
        engine::Engine core{engine::ClockKind::Manual};
        enginetest::Journal journal;
        engine::RectTransform& outer = engine::CreateUiObject("Outer");
        outer.Object().AddComponent<DragProbe>().journal = &journal;
        engine::RectTransform& middle = engine::CreateUiObject("Middle", &outer.Object());
        middle.Object().AddComponent<DragProbe>().journal = &journal;
        engine::RectTransform& inner = engine::CreateUiObject("Inner", &middle.Object());
        auto& list = inner.Object().AddComponent<ScrollRectEx2>();
        list.SetContent(&engine::CreateUiObject("Content", &inner.Object()));
        list.SetHorizontal(c.horizontal);
        list.SetVertical(c.vertical);
        engine::PointerEventData event;
        event.delta = c.delta;
        list.OnBeginDrag(event);
        EXPECT_EQ(list.routeToParent, c.toParents) << c.name;
        // With no movement any more, a choice made anew would keep the drag in the list. The later
        // events must follow the route set at the beginning.
        event.delta = {0, 0};
        list.OnDrag(event);
        list.OnEndDrag(event);
        // The nearest handler comes first, and each phase reaches both ancestors before the next
        // one starts; stopping at Middle would lose half the entries.
        const enginetest::Journal routed{"Middle.Begin", "Outer.Begin", "Middle.Drag",
                                         "Outer.Drag",   "Middle.End",  "Outer.End"};
        EXPECT_EQ(journal, c.toParents ? routed : enginetest::Journal{}) << c.name;
        // Both flags must be down after the release, whichever way the drag went, or the next drag
        // would start in a stale state.
        EXPECT_EQ(list.IsDragging(), false) << c.name;
        EXPECT_FALSE(list.routeToParent) << c.name;
        core.Quit();
    }
}

// ---- slide show and separator

class SlideShow : public enginetest::EngineTest {
protected:
    SlideBox& Make(int slides) {
        engine::SceneObject& root = engine::CreateObject("Slides");
        root.SetActive(false);
        auto place = [&root](const char* name, float x) {
            engine::SceneObject& o = engine::CreateObject(name, &root);
            o.GetTransform().SetLocalPosition({x, 0, 0});
            return &o.GetTransform();
        };
        auto& box = root.AddComponent<SlideBox>();
        // A slide comes in from the start place at 500, stands at 0 and leaves to -500.
        box.SetPlaces(place("Show", 0), place("Start", 500), place("Hide", -500));
        std::vector<engine::Ref<engine::Transform>> targets;
        for (int i = 0; i < slides; ++i) {
            engine::SceneObject& slide = engine::CreateObject("Slide" + std::to_string(i), &root);
            // 123 is none of the three places, so a slide found at -500 was moved there by the
            // box.
            slide.GetTransform().SetLocalPosition({123, 0, 0});
            slide.SetActive(false);
            targets.emplace_back(slide.GetTransform());
            slidesMade.push_back(&slide);
        }
        box.SetTargets(std::move(targets));
        box.SetDelay(1);
        // Switched on last, when the places, slides and delay are set. No frame has run yet when
        // Make returns, so the tests control the time from the very beginning.
        root.SetActive(true);
        return box;
    }
    float X(int i) const {
        return slidesMade[static_cast<size_t>(i)]->GetTransform().LocalPosition().x;
    }
    std::vector<engine::SceneObject*> slidesMade;
};

TEST_F(SlideShow, CyclesThroughTheSlidesAfterTheDelay) {
    SlideBox& box = Make(3);
    core.Step();
    EXPECT_FLOAT_EQ(X(0), -500);  // every slide waits at the hide place
    EXPECT_FLOAT_EQ(X(2), -500);
    core.Advance(0.9);
    // The delay of 1 s is not over yet, so no slide is current.
    EXPECT_EQ(box.Current(), nullptr);
    core.Advance(0.7);  // 1 s delay, then 0.5 s in
    EXPECT_TRUE(slidesMade[0]->ActiveSelf());
    EXPECT_FLOAT_EQ(X(0), 0);
    // Five seconds move the show on by one slide and the ten below by two: from slide 1 to 2 and
    // round to 0.
    core.Advance(5.0);
    EXPECT_FLOAT_EQ(X(0), -500);
    EXPECT_FLOAT_EQ(X(1), 0);
    core.Advance(10.0);  // slide 2, then back to slide 0
    EXPECT_EQ(box.Current(), &slidesMade[0]->GetTransform());
    EXPECT_FLOAT_EQ(X(0), 0);
    EXPECT_FLOAT_EQ(X(2), -500);
}

TEST_F(SlideShow, WithoutSlidesItStopsAfterTheDelay) {
    SlideBox& box = Make(0);
    core.Advance(1.5);
    EXPECT_EQ(box.Current(), nullptr);
    // The routine has to end by itself, since with no slides it would have nothing to cycle
    // through.
    EXPECT_EQ(core.RoutineCount(), 0u);
}

TEST_F(SlideShow, StopsForGoodWhenSwitchedOff) {
    SlideBox& box = Make(2);
    // Past the delay and the first move, so slide 0 is current when the box is switched off.
    core.Advance(1.6);
    box.Object().SetActive(false);
    // Switching on again does not resume the show: ten seconds later slide 0 is still current and
    // slide 1 waits at the hide place.
    box.Object().SetActive(true);
    core.Advance(10);
    EXPECT_EQ(box.Current(), &slidesMade[0]->GetTransform());
    EXPECT_FLOAT_EQ(X(1), -500);
}

TEST(Separator, EveryRowButTheFirstVisibleShowsItsLine) {
    engine::Engine core{engine::ClockKind::Manual};
    engine::RectTransform& list = engine::CreateUiObject("List");
    std::vector<engine::Image*> lines;
    std::vector<engine::SceneObject*> rowObjects;
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform& row =
            engine::CreateUiObject("Row" + std::to_string(i), &list.Object());
        engine::RectTransform& line = engine::CreateUiObject("Line", &row.Object());
        lines.push_back(&line.Object().AddComponent<engine::Image>());
        // The component sits on the line, not on the row, and governs the image on its own object.
        line.Object().AddComponent<LineItem>();
        rowObjects.push_back(&row.Object());
    }
    core.Step();
    // Reads the images' enabled flags in row order, so 011 means that the first row's line is
    // hidden and the other two are drawn.
    auto shown = [&lines] {
        std::string s;
        for (const engine::Image* l : lines) {
            s += l->Enabled() ? '1' : '0';
        }
        return s;
    };
    EXPECT_EQ(shown(), "011");
    // Hides the first row, which makes row 1 the first visible one; its line has to disappear on
    // the next frame.
    rowObjects[0]->SetActive(false);
    core.Step();
    EXPECT_EQ(shown(), "001");  // row 0's own line no longer updates; row 1 is first now
    core.Quit();
}

}  // namespace
}  // namespace krvo
