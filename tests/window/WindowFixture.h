// An engine on the manual clock with a real window on a private Xvfb display, the software
// renderer, and a 1280x720 canvas scaled against that reference resolution; helpers that place
// UI objects, inject SDL input and read the drawn pixels (screen coordinates, y up).
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "window/XvfbDisplay.h"

namespace windowtest {

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.Running()) {
            GTEST_SKIP() << display.WhyNot();
        }
        engine::Screen::Reset();
        engineLoop = std::make_unique<engine::Engine>(engine::ClockKind::Manual);
        platform::WindowOptions options;
        options.software = true;
        window = std::make_unique<platform::Window>(*engineLoop, options);
        engine::RectTransform& rect = engine::CreateUiObject("Canvas");
        rect.Object().AddComponent<engine::Canvas>();
        auto& scaler = rect.Object().AddComponent<engine::CanvasScaler>();
        scaler.SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1280, 720});
        canvas = &rect.Object();
    }

    void TearDown() override {
        window.reset();
        engineLoop.reset();
        engine::Screen::Reset();
    }

    // A child rectangle of the canvas (or of parent) centred at a canvas point.
    engine::RectTransform& Place(const std::string& name, engine::Vector2 center,
                                 engine::Vector2 size, engine::SceneObject* parent = nullptr) {
        engine::RectTransform& rect = engine::CreateUiObject(name, parent ? parent : canvas);
        rect.SetAnchoredPosition(center);
        rect.SetSizeDelta(size);
        return rect;
    }

    // The canvas's centre is the screen's centre; one canvas unit is one pixel at 1280x720.
    static engine::Vector2 Screen(engine::Vector2 canvasPoint) {
        return {640 + canvasPoint.x, 360 + canvasPoint.y};
    }

    // One frame, then the pixels; KRVO_WINDOW_SHOTS names a folder that keeps them as PNGs.
    void Draw() {
        engineLoop->Step();
        shot = window->Capture();
        if (const char* folder = std::getenv("KRVO_WINDOW_SHOTS")) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            platform::WritePng(
                shot, std::filesystem::path(folder) /
                          (std::string(test->name()) + "-" + std::to_string(++shots) + ".png"));
        }
    }

    [[nodiscard]] platform::Rgba At(int x, int y) const {
        return shot.PixelAt(x, shot.height - 1 - y);
    }
    [[nodiscard]] static bool Near(platform::Rgba a, platform::Rgba b, int tolerance = 8) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // Pixels in the screen rectangle [x0, x1) x [y0, y1) that differ from the colour.
    [[nodiscard]] int CountUnlike(int x0, int y0, int x1, int y1, platform::Rgba color) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += Near(At(x, y), color) ? 0 : 1;
            }
        }
        return count;
    }
    [[nodiscard]] platform::Rgba Background() const { return At(2, 2); }

    // SDL's own events, as a mouse would send them (window coordinates, y down).
    void Mouse(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(x);
            e.motion.y = static_cast<int>(window->Height() - y);
            e.motion.windowID = SDL_GetWindowID(window->NativeWindow());
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(x);
            e.button.y = static_cast<int>(window->Height() - y);
            e.button.clicks = 1;
            e.button.windowID = SDL_GetWindowID(window->NativeWindow());
        }
        SDL_PushEvent(&e);
    }
    void Click(engine::Vector2 screen) {
        Mouse(SDL_MOUSEBUTTONDOWN, screen.x, screen.y);
        Mouse(SDL_MOUSEBUTTONUP, screen.x, screen.y);
        engineLoop->Step();  // the window moves them into the queue at the draw step
        engineLoop->Step();  // and the event system dispatches them the frame after
    }

    XvfbDisplay display;
    std::unique_ptr<engine::Engine> engineLoop;
    std::unique_ptr<platform::Window> window;
    engine::SceneObject* canvas = nullptr;
    platform::Texture shot;
    int shots = 0;
};

}  // namespace windowtest
