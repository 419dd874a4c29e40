/*
 * Drives an SDL window from the outside: the tests place UI objects, click them, push wheel, text,
 * key and quit events into SDL's queue, step the engine loop and check what the UI tree made of
 * them. The first test is one long sequence on one scene, so later steps depend on the scroll
 * position and focus that earlier ones left. The second follows the text metric and screen size
 * through a resize and the closing of the window. The last uses no fixture: it opens its own
 * windows while it changes DISPLAY and the font folder.
 */
#include <cstdlib>

#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextMetrics.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/window/FontSet.h"
#include "platform/window/WindowError.h"
#include "window/WindowFixture.h"

namespace windowtest {
namespace {

using engine::Vector2;

class WindowInput : public WindowFixture {};

TEST_F(WindowInput, PointersWheelKeysAndTextReachTheTreeThroughSdl) {
    engine::RectTransform& buttonRect = Place("Button", {-300, 200}, {200, 80});
    buttonRect.Object().AddComponent<engine::Image>();
    auto& button = buttonRect.Object().AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });

    // A list of 100 rows of 50 in a viewport of 100: rows below the viewport are clipped.
    engine::RectTransform& view = Place("View", {200, 0}, {300, 100});
    view.Object().AddComponent<engine::Image>().SetColor({0, 0, 0, 0.2f});
    auto& scroll = view.Object().AddComponent<engine::ScrollView>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::MovementType::Clamped);
    engine::RectTransform& content = Place("Content", {0, 0}, {300, 500}, &view.Object());
    // With the pivot on the top edge, the anchored y is the content's top. At 50 it meets the top
    // of the 100 high view, and scrolling down raises y.
    content.SetPivot({0.5f, 1});
    content.SetAnchoredPosition({0, 50});
    scroll.SetContent(&content);
    int rowClicks = 0;
    for (int i = 0; i < 10; ++i) {
        engine::RectTransform& row =
            Place("Row" + std::to_string(i), {0, 0}, {300, 48}, &content.Object());
        row.SetAnchors({0.5f, 1}, {0.5f, 1});
        // Row centres sit 50 apart from 25 below the content's top, so ten rows fill its height of
        // 500. Row 0 lands at 50 - 25 = 25 and row 3 at 50 - 175 = -125 in the view, the two
        // heights clicked below.
        row.SetAnchoredPosition({0, -25.0f - 50.0f * i});
        row.Object().AddComponent<engine::Image>();
        // The rows share one counter, so a click that reaches a wrong row is counted too.
        row.Object().AddComponent<engine::Button>().OnClick.Add([&] { ++rowClicks; });
    }
    engine::RectTransform& fieldRect = Place("Field", {-300, -200}, {300, 60});
    fieldRect.Object().AddComponent<engine::Image>();
    auto& field = fieldRect.Object().AddComponent<engine::InputField>();
    engine::RectTransform& labelRect = Place("Label", {0, 0}, {280, 60}, &fieldRect.Object());
    auto& label = labelRect.Object().AddComponent<engine::Text>();
    label.SetColor(engine::Color::Black());
    field.SetTextComponent(&label);
    Draw();

    Click(Screen({-300, 200}));
    EXPECT_EQ(clicks, 1) << "a click at the button's screen position";
    // The button spans y 160 to 240, so 100 is 60 below its lower edge.
    Click(Screen({-300, 100}));
    EXPECT_EQ(clicks, 1) << "a click beside it";

    // Row 3 lies 175 below the view's top, outside the viewport.
    Click(Screen({200, -125}));
    EXPECT_EQ(rowClicks, 0) << "a click outside the viewport hit a clipped row";
    Click(Screen({200, 25}));
    EXPECT_EQ(rowClicks, 1);

    // Two wheel steps down move the content up by two sensitivities.
    const float before = content.AnchoredPosition().y;
    // Window coordinates start at the top left: 640 + 200 = 840 and 360 are the view's centre. The
    // wheel event below is given no position, so the pointer has to be over the list already.
    SDL_WarpMouseInWindow(window->NativeWindow(), 840, 360);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    wheel.wheel.preciseY = -2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    wheel.wheel.windowID = SDL_GetWindowID(window->NativeWindow());
    // Pumping first queues the motion from the warp ahead of the wheel event.
    SDL_PumpEvents();
    SDL_PushEvent(&wheel);
    engineLoop->Step();
    engineLoop->Step();
    // 500 of content in a viewport of 100 leaves 400 to scroll, which gives the clamped list room
    // for the two steps.
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y - before, 2 * scroll.ScrollSensitivity());

    // Typed text, composed Vietnamese included, goes to the focused field; Backspace edits.
    Click(Screen({-300, -200}));
    // Fatal on purpose: without focus the typing checks below would mean nothing.
    ASSERT_TRUE(field.IsFocused());
    for (const char* typed : {"Tiến", " Lên!"}) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        // SDL's text event holds a fixed buffer of UTF-8 bytes, so the copy is bounded by its
        // size. The two events must append, not replace.
        std::snprintf(text.text.text, sizeof(text.text.text), "%s", typed);
        SDL_PushEvent(&text);
    }
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    // Queued after both texts, so it removes the final '!' and leaves "Tiến Lên".
    SDL_PushEvent(&key);
    engineLoop->Step();
    engineLoop->Step();
    EXPECT_EQ(field.GetText(), "Tiến Lên");
    EXPECT_EQ(label.GetText(), "Tiến Lên");

    // Escape is the back key of that frame.
    key.key.keysym.sym = SDLK_ESCAPE;
    // The event is still the key press used for Backspace, with only its symbol replaced.
    SDL_PushEvent(&key);
    engineLoop->Step();
    engineLoop->Step();
    EXPECT_TRUE(engine::UiSystem::Current()->Events().KeyDown(engine::Key::Back));

    // Closing the window quits the engine.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engineLoop->Step();
    EXPECT_TRUE(engineLoop->IsQuitting());
}

TEST_F(WindowInput, TheWindowMeasuresTextWithTheFontItDrawsAndResizesTheScreen) {
    const engine::TextMetrics& metrics = engine::TextMetrics::Current();
    EXPECT_NE(dynamic_cast<const platform::FontMetrics*>(&metrics), nullptr);
    // A proportional font: 'i' is narrower than 'W', unlike the fixed headless metric.
    EXPECT_LT(metrics.Advance(U'i', 20, false), metrics.Advance(U'W', 20, false));
    EXPECT_EQ(engine::Screen::Width(), 1280);
    EXPECT_EQ(engine::Screen::Height(), 720);
    SDL_SetWindowSize(window->NativeWindow(), 1000, 600);
    // The window system may report the new size some time after the request. The loop stops once
    // the width arrives, and the limit of 200 steps turns a lost resize into a failed check
    // instead of a hang.
    for (int i = 0; i < 200 && engine::Screen::Width() != 1000; ++i) {
        SDL_PumpEvents();
        engineLoop->Step();
    }
    EXPECT_EQ(engine::Screen::Width(), 1000);
    EXPECT_EQ(engine::Screen::Height(), 600);
    window.reset();
    EXPECT_NE(dynamic_cast<const engine::FixedTextMetrics*>(&engine::TextMetrics::Current()),
              nullptr)
        << "closing the window puts the headless metric back";
}

// Without a display or a font the window does not open, and says how to go on.
TEST(WindowErrors, AMissingDisplayOrFontIsOneLineNamingHeadless) {
    engine::Engine loop(engine::ClockKind::Manual);
    const char* display = std::getenv("DISPLAY");
    // Copied because setenv may invalidate the pointer from getenv. After this, the pointer only
    // tells whether DISPLAY was set at all.
    const std::string saved = display ? display : "";
    setenv("DISPLAY", ":999", 1);
    // Otherwise SDL could open the window on Wayland despite the bad DISPLAY.
    unsetenv("WAYLAND_DISPLAY");
    try {
        platform::Window window(loop, {});
        // Not fatal, so the code below still puts DISPLAY back.
        ADD_FAILURE() << "a window opened without a display";
    } catch (const platform::WindowError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("--headless"), std::string::npos) << what;
        EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    }
    // An unset DISPLAY is unset again rather than left as an empty string.
    if (display) {
        setenv("DISPLAY", saved.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }

    // Points DISPLAY at its own server when it starts, so the next opening gets past the display
    // and fails on the font folder.
    XvfbDisplay xvfb;
    if (!xvfb.Running()) {
        GTEST_SKIP() << xvfb.WhyNot();
    }
    setenv(platform::FontSet::FOLDER_VARIABLE, "/nonexistent/fonts", 1);
    try {
        platform::Window window(loop, {});
        ADD_FAILURE() << "a window opened without its font";
    } catch (const platform::WindowError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("/nonexistent/fonts/NotoSans-Regular.ttf"), std::string::npos) << what;
        EXPECT_NE(what.find("--headless"), std::string::npos) << what;
    }
    // Has to come before the last opening, which needs the font to be found again.
    unsetenv(platform::FontSet::FOLDER_VARIABLE);
    // A failed opening leaves nothing behind: the next window opens.
    platform::WindowOptions options;
    options.software = true;
    EXPECT_NO_THROW(platform::Window(loop, options));
}

}  // namespace
}  // namespace windowtest
