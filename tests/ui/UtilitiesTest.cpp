/*
 * Checks small UI helpers: countdown text and timing, the coin balance with its events, the
 * animator wrapper, drag angles and drawn lines, and camera capture. Pure calculations are
 * compared with tables or fixed values, while components are placed from templates and driven by
 * stepping the core. Events come back through handlers that write into locals or fixture fields,
 * so those have to live as long as events can arrive. Posted input and requested captures take
 * effect in a later step, so tests post first, step next and compare last.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "UiKitTestSupport.h"
#include "foundation/Error.h"
#include "foundation/StorageManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Animator.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/RealCountdown.h"
#include "ui/effects/AnimatorHandler.h"
#include "ui/layout/CameraCapture.h"
#include "ui/scroll/DragSystem.h"
#include "ui/state/CoinManager.h"

namespace uitest {
namespace {

using krvo::RealCountdown;
using krvo::TimeStyle;

struct FormatCase {
    int64_t milliseconds;
    std::string text;
    std::string dot;
};
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.milliseconds << " ms";
}

class CountdownFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CountdownFormat, InBothStyles) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(RealCountdown::Format(c.milliseconds, TimeStyle::Text), c.text);
    EXPECT_EQ(RealCountdown::Format(c.milliseconds, TimeStyle::Dot), c.dot);
}

// Text shows the largest units and drops seconds from one hour on: 3,725 s is 1 h, 2 min and 5 s,
// shown as 1h 2m. Dot keeps seconds but drops whole days: 90,061 s is 1 d, 1 h, 1 min and 1 s,
// shown as 01:01:01. Exactly one day gives 00:00:00, with the hour field because the total is at
// least an hour. Part seconds are cut off, so 999 ms is 0, and negative input is shown as zero.
INSTANTIATE_TEST_SUITE_P(Cases, CountdownFormat,
                         ::testing::Values(FormatCase{3'725'000, "1h 2m", "01:02:05"},
                                           FormatCase{90'061'000, "1d 1h 1m", "01:01:01"},
                                           FormatCase{59'000, "59s", "00:59"},
                                           FormatCase{0, "0s", "00:00"},
                                           FormatCase{999, "0s", "00:00"},
                                           FormatCase{60'000, "1m 0s", "01:00"},
                                           FormatCase{3'600'000, "1h 0m", "01:00:00"},
                                           FormatCase{86'400'000, "1d 0h 0m", "00:00:00"},
                                           FormatCase{-5'000, "0s", "00:00"}));

class Countdown : public UiKitTest {
protected:
    RealCountdown& PlaceCountdown(TimeStyle style = TimeStyle::Text) {
        engine::SceneObject& object = Place([style](engine::SceneObject& root) {
            auto& label = root.AddComponent<engine::Text>();
            auto& countdown = root.AddComponent<RealCountdown>();
            // The label set here belongs to the template, while Shown reads the one on the placed
            // copy, so the tests rely on the copy's countdown writing to the copy's own label.
            countdown.SetTimeText(&label);
            countdown.SetTimeStyle(style);
        });
        return *object.GetComponent<RealCountdown>();
    }
    static std::string Shown(const RealCountdown& c) {
        return c.Object().GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(Countdown, ZeroShowsZeroSecondsAndStaysThere) {
    RealCountdown& countdown = PlaceCountdown();
    Frames(3);
    countdown.SetSeconds(0);
    EXPECT_EQ(Shown(countdown), "0s");
    core.Advance(3.0);
    EXPECT_EQ(Shown(countdown), "0s");
    EXPECT_EQ(countdown.Time(), 0);
}

TEST_F(Countdown, OneAndAHalfSecondsShowsOneThenZeroASecondLater) {
    RealCountdown& countdown = PlaceCountdown();
    Frames(3);
    // The text cuts 1500 ms down to 1s. The tick after one second takes off a full 1000 ms,
    // leaving 500, which reads as 0s although time is left.
    countdown.SetMilliseconds(1500);
    EXPECT_EQ(Shown(countdown), "1s");
    core.Advance(0.95);
    EXPECT_EQ(Shown(countdown), "1s");
    core.Advance(0.1);
    EXPECT_EQ(Shown(countdown), "0s");
    EXPECT_EQ(countdown.Time(), 500);
}

TEST_F(Countdown, ReactivationRestartsTheRhythmWithoutChangingTheTimeLeft) {
    RealCountdown& countdown = PlaceCountdown();
    Frames(3);
    countdown.SetSeconds(10);
    core.Advance(0.7);
    // Switching the object off and on discards the 0.7 s already waited, so the next tick comes a
    // full second after the activation and nothing is taken off for the partial second.
    countdown.Object().SetActive(false);
    countdown.Object().SetActive(true);
    EXPECT_EQ(countdown.Time(), 10'000);
    core.Advance(0.5);  // 1.2 s after the set, 0.5 s after the restart: no tick yet
    EXPECT_EQ(countdown.Time(), 10'000);
    core.Advance(0.55);
    EXPECT_EQ(countdown.Time(), 9'000);
    EXPECT_EQ(Shown(countdown), "9s");
}

TEST_F(Countdown, InactiveCountdownKeepsItsTimeUntilActivated) {
    RealCountdown& countdown = PlaceCountdown(TimeStyle::Dot);
    Frames(3);
    countdown.Object().SetActive(false);
    // Setting the time rewrites the label even while the object is inactive; only the ticking
    // needs an active object.
    countdown.SetMilliseconds(3'725'000);
    EXPECT_EQ(Shown(countdown), "01:02:05");
    core.Advance(2.0);
    EXPECT_EQ(countdown.Time(), 3'725'000);
    countdown.Object().SetActive(true);
    core.Advance(1.02);
    EXPECT_EQ(Shown(countdown), "01:02:04");
}

TEST_F(Countdown, HugeSecondCountsDoNotOverflow) {
    RealCountdown& countdown = PlaceCountdown();
    // Multiplying this by 1000 to get milliseconds would overflow int64_t, and signed overflow is
    // undefined. The result must stay positive, and the most negative input must end at 0.
    countdown.SetSeconds(std::numeric_limits<int64_t>::max());
    EXPECT_GT(countdown.Time(), 0);
    countdown.SetSeconds(std::numeric_limits<int64_t>::min());
    EXPECT_EQ(countdown.Time(), 0);
}

class Coins : public UiKitTest {
protected:
    // Holds what the handlers reported: updates pairs the new balance with the signed change, and
    // missing lists the shortfall of a refused take.
    struct Seen {
        std::vector<std::pair<int32_t, int32_t>> updates;
        std::vector<int32_t> missing;
    };
    static void Watch(krvo::CoinManager& coins, Seen& seen) {
        coins.UpdateCoinHandler.Add([&seen](int32_t c, int32_t d) {
            seen.updates.push_back({c, d});
        });
        coins.OutOfCoinHandler.Add([&seen](int32_t m) { seen.missing.push_back(m); });
    }
};

TEST_F(Coins, BalanceIsLoadedFromStorage) {
    krvo::StorageManager::Save("CoinManager_Coin", int32_t{75});
    krvo::CoinManager coins;
    EXPECT_EQ(coins.Coin(), 75);
}

TEST_F(Coins, TakesAndAddsChangeTheStoredBalanceOrNothing) {
    struct Step {
        const char* what;
        bool take;
        int32_t amount;
        bool accepted;
        int32_t balance;
        std::optional<std::pair<int32_t, int32_t>> update;
        std::optional<int32_t> missing;
    };
    // The steps run in order on one manager, so each starts from the balance the one before left;
    // inserting or moving one changes the expected values after it. Taking 100 from 70 is refused
    // with 30 missing and no update. Negative amounts are refused without an event, zero is
    // accepted and reported as a change of 0, and adding 1 to the int32_t maximum is refused
    // instead of wrapping.
    const std::vector<Step> steps = {
        {"add 100", false, 100, true, 100, std::pair{100, 100}, std::nullopt},
        {"take 30", true, 30, true, 70, std::pair{70, -30}, std::nullopt},
        {"take more than the balance", true, 100, false, 70, std::nullopt, 30},
        {"take all", true, 70, true, 0, std::pair{0, -70}, std::nullopt},
        {"take from nothing", true, 1, false, 0, std::nullopt, 1},
        {"add negative", false, -5, false, 0, std::nullopt, std::nullopt},
        {"take negative", true, -5, false, 0, std::nullopt, std::nullopt},
        {"add zero", false, 0, true, 0, std::pair{0, 0}, std::nullopt},
        {"add the maximum", false, std::numeric_limits<int32_t>::max(), true,
         std::numeric_limits<int32_t>::max(),
         std::pair{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
         std::nullopt},
        {"add past the maximum", false, 1, false, std::numeric_limits<int32_t>::max(), std::nullopt,
         std::nullopt},
    };
    krvo::CoinManager coins;
    Seen seen;
    Watch(coins, seen);
    for (const Step& step : steps) {
        // Assigning a fresh value clears the lists but keeps the object, so the references held by
        // the handlers stay valid.
        seen = {};
        const bool accepted = step.take ? coins.Take(step.amount) : coins.Add(step.amount);
        EXPECT_EQ(accepted, step.accepted) << step.what;
        EXPECT_EQ(coins.Coin(), step.balance) << step.what;
        EXPECT_EQ(krvo::StorageManager::LoadInt("CoinManager_Coin", -1), step.balance) << step.what;
        EXPECT_EQ(seen.updates.size(), step.update ? 1u : 0u) << step.what;
        if (step.update && !seen.updates.empty()) {
            EXPECT_EQ(seen.updates[0], *step.update) << step.what;
        }
        EXPECT_EQ(seen.missing,
                  step.missing ? std::vector<int32_t>{*step.missing} : std::vector<int32_t>{})
            << step.what;
    }
}

class AnimatorWrapper : public UiKitTest {};

TEST_F(AnimatorWrapper, ClipKeysReachTheListenerAndStopFreezesTheClip) {
    engine::SceneObject& object = Place([](engine::SceneObject& root) {
        auto& animator = root.AddComponent<engine::Animator>();
        animator.AddState({"Spin", 1.0f, true, {{0.5f, "Half"}}, ""});
        root.AddComponent<krvo::AnimatorHandler>();
    });
    auto* handler = object.GetComponent<krvo::AnimatorHandler>();
    auto* animator = object.GetComponent<engine::Animator>();
    std::vector<std::string> keys;
    handler->KeyHandler = [&](const std::string& key) {
        keys.push_back(key);
    };
    handler->PlayAnimation(true);
    core.Advance(0.6);
    EXPECT_EQ(keys, (std::vector<std::string>{"Half"}));
    handler->StopAnimation();
    const float frozen = animator->NormalizedTime();
    core.Advance(1.0);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), frozen);
    EXPECT_EQ(keys.size(), 1u);
    handler->PlayAnimation(true);
    // Playing again after a stop starts the clip from the beginning, not from the frozen point
    // near 0.6, so the next 0.6 s cross the key again.
    EXPECT_NEAR(animator->NormalizedTime(), 0.0f, 1e-6f);
    handler->KeyHandler = nullptr;
    core.Advance(0.6);  // nobody listens: the key is dropped
    EXPECT_EQ(keys.size(), 1u);
}

struct AngleCase {
    engine::Vector3 start;
    engine::Vector3 end;
    float degrees;
};
void PrintTo(const AngleCase& c, std::ostream* out) {
    *out << "(" << c.start.x << "," << c.start.y << ")->(" << c.end.x << "," << c.end.y << ")";
}

class DragAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(DragAngle, FromTheXAxis) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(krvo::DragSystem::Angle(c.start, c.end), c.degrees, 1e-3f);
}

// The angle belongs to the vector from start to end, measured from the x axis, with negative
// values below it. (5, 5) to (10, 10) gives the vector (5, 5) and so 45 degrees; equal points have
// no direction and give 0.
INSTANTIATE_TEST_SUITE_P(Cases, DragAngle,
                         ::testing::Values(AngleCase{{0, 0, 0}, {10, 0, 0}, 0},
                                           AngleCase{{0, 0, 0}, {0, 10, 0}, 90},
                                           AngleCase{{0, 0, 0}, {-10, 0, 0}, 180},
                                           AngleCase{{0, 0, 0}, {0, -10, 0}, -90},
                                           AngleCase{{5, 5, 0}, {10, 10, 0}, 45},
                                           AngleCase{{0, 0, 0}, {-10, -10, 0}, -135},
                                           AngleCase{{3, 3, 0}, {3, 3, 0}, 0}));

TEST(DragAngles, BetweenLinesAndPlainAnglesKeepTheRemaindersSign) {
    EXPECT_NEAR(krvo::DragSystem::BetweenAngleLine({0, 1}, {1, 0}), 90.0f, 1e-3f);
    EXPECT_NEAR(krvo::DragSystem::BetweenAngleLine({1, 0}, {0, 1}), -90.0f, 1e-3f);
    // The second angle is subtracted from the first, and the remainder by 360 keeps its sign: 370
    // - 5 = 365 gives 5, and 5 - 370 = -365 gives -5, not 355.
    EXPECT_NEAR(krvo::DragSystem::RealBetweenAngle(370.0f, 5.0f), 5.0f, 1e-3f);
    EXPECT_NEAR(krvo::DragSystem::RealBetweenAngle(5.0f, 370.0f), -5.0f, 1e-3f);
}

class DragLine : public UiKitTest {
protected:
    // The resolution is static engine state, so the destructor resets it for later tests. At 1000
    // x 1000 the screen point (500, 500) is local (0, 0) of the area, from which the expected line
    // coordinates are derived.
    DragLine() { engine::Screen::SetResolution(1000, 1000); }
    ~DragLine() override { engine::Screen::Reset(); }

    void SetUp() override {
        engine::Resources::Register("UiKit/Line", [](engine::SceneObject& root) {
            engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
            rect.SetSizeDelta({0, 4});
            auto& line = root.AddComponent<krvo::LineSystem>();
            line.image = &root.AddComponent<engine::Image>();
        });
        engine::SceneObject& canvas =
            Place([](engine::SceneObject& root) { root.AddComponent<engine::Canvas>(); });
        engine::RectTransform& area = engine::CreateUiObject("Area", &canvas);
        area.SetAnchors({0, 0}, {1, 1});
        area.SetSizeDelta({0, 0});
        area.Object().AddComponent<engine::Image>();
        drag = &area.Object().AddComponent<krvo::DragSystem>();
        engine::SceneObject& base =
            engine::Instantiate(*engine::Resources::Load("UiKit/Line"), &area.Object(), false);
        drag->SetBaseLine(base.GetComponent<krvo::LineSystem>());
        drag->BeginDragHandler.Add([this](engine::Vector3, float) { events.push_back("begin"); });
        drag->DragHandler.Add([this](engine::Vector3 direction, float length) {
            lastDirection = direction;
            lastLength = length;
        });
        drag->EndDragHandler.Add([this](engine::Vector3, float) { events.push_back("end"); });
        core.Step();
    }

    static void Post(engine::InputKind kind, float x, float y, int32_t id = 0) {
        engine::Input::Post(engine::InputEvent::Pointer(kind, x, y, id));
    }
    // A one-finger drag from (x0, y0) to (x1, y1) in a few moves, released at the end.
    void Swipe(float x0, float y0, float x1, float y1, bool release = true) {
        Post(engine::InputKind::PointerDown, x0, y0);
        core.Step();
        for (int i = 1; i <= 4; ++i) {
            // A swipe from 500 to 600 moves to 525, 550, 575 and 600, with a step after each, so
            // every move is handled in a frame of its own.
            Post(engine::InputKind::PointerMove, x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
            core.Step();
        }
        if (release) {
            Post(engine::InputKind::PointerUp, x1, y1);
            core.Step();
        }
    }
    size_t LineCount() const {
        size_t count = 0;
        for (engine::SceneObject* child : drag->Object().Children()) {
            // Leaves out the inactive base line, which is also a child of the area, and lines
            // already destroyed.
            if (child->ActiveSelf() && !child->IsDestroyed()) {
                ++count;
            }
        }
        return count;
    }

    krvo::DragSystem* drag = nullptr;
    std::vector<std::string> events;
    engine::Vector3 lastDirection;
    float lastLength = -1;
};

TEST_F(DragLine, OneFingerDrawsALineAndReportsTheWayBack) {
    Swipe(500, 500, 600, 500, false);
    EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
    krvo::LineSystem* line = drag->CurrentLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(LineCount(), 1u);
    // The drag begins where the first move crossed the threshold (local x 25).
    EXPECT_NEAR(lastLength, 75.0f, 1e-3f);
    // The last move is at local x 100, so the length is 100 - 25 = 75. The direction points from
    // the finger back to the start, hence -1 on x.
    EXPECT_NEAR(lastDirection.x, -1.0f, 1e-5f);
    EXPECT_NEAR(lastDirection.y, 0.0f, 1e-5f);
    EXPECT_NEAR(UiKitTest::Rect(line->Object()).Width(), 75.0f, 1e-3f);
    EXPECT_EQ(line->StartPosition().x, 25.0f);
    EXPECT_EQ(line->EndPosition().x, 100.0f);
    Post(engine::InputKind::PointerUp, 600, 500);
    core.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(drag->CurrentLine(), nullptr);
    EXPECT_EQ(drag->OldLine(), line);
}

TEST_F(DragLine, SecondDragRemovesTheFirstLineOnlyWhenItEnds) {
    Swipe(500, 500, 600, 500);
    krvo::LineSystem* first = drag->OldLine();
    ASSERT_NE(first, nullptr);
    Swipe(500, 500, 500, 700, false);
    // During the second drag both lines are present. Because the new line is created while the
    // first still exists, their addresses differ, and the final comparison holds its meaning even
    // after the first is gone.
    EXPECT_EQ(drag->OldLine(), first);
    EXPECT_EQ(LineCount(), 2u);
    Post(engine::InputKind::PointerUp, 500, 700);
    core.Step();
    EXPECT_EQ(LineCount(), 1u);
    EXPECT_NE(drag->OldLine(), first);
}

TEST_F(DragLine, TwoFingersDrawNothing) {
    // This finger has id 1 and is not released, so the swipe with id 0 is a second touch from
    // start to end.
    Post(engine::InputKind::PointerDown, 300, 300, 1);
    core.Step();
    Swipe(500, 500, 700, 500);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(LineCount(), 0u);
    EXPECT_EQ(drag->OldLine(), nullptr);
}

class Capture : public UiKitTest {};

TEST_F(Capture, CameraBackgroundIsHandedOverAtTheEndOfTheFrame) {
    engine::SceneObject& object = Place([](engine::SceneObject& root) {
        root.AddComponent<engine::Camera>().SetBackgroundColor({1, 0, 0, 1});
    });
    std::optional<platform::Texture> captured;
    // The callback does not run inside this call but during the next step. It writes to captured
    // by reference, so that step has to come while the local still exists.
    krvo::CameraCapture::Instance()->TakeCapture(
        *object.GetComponent<engine::Camera>(), 4, 2,
        [&](platform::Texture texture) { captured = std::move(texture); });
    EXPECT_FALSE(captured);
    core.Step();
    ASSERT_TRUE(captured);
    EXPECT_EQ(captured->width, 4);
    EXPECT_EQ(captured->height, 2);
    EXPECT_EQ(captured->PixelAt(3, 1), (platform::Rgba{255, 0, 0, 255}));
}

TEST_F(Capture, NegativeSizeIsRefusedAndAVanishedCameraGivesNothing) {
    engine::SceneObject& object =
        Place([](engine::SceneObject& root) { root.AddComponent<engine::Camera>(); });
    auto& camera = *object.GetComponent<engine::Camera>();
    int calls = 0;
    EXPECT_THROW(krvo::CameraCapture::Instance()->TakeCapture(camera, -1, 2,
                                                              [&](platform::Texture) { ++calls; }),
                 krvo::Error);
    krvo::CameraCapture::Instance()->TakeCapture(camera, [&](platform::Texture) { ++calls; });
    // The camera is gone before the frame ends, so its request is dropped without a callback. Both
    // callbacks count into calls, so the zero also covers the refused request.
    engine::Destroy(object);
    core.Step();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace uitest
