// The whole app against the local backends, drawn in a software-rendered window on a private
// display; helpers that keep a shot, find a widget's centre and tap the window (screen
// coordinates, y up). Test thread only; the fixture owns the display and the window.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "shell/AppWorld.h"
#include "window/XvfbDisplay.h"

namespace windowtest {

class AppWindowFixture : public apptest::AppWorld {
protected:
    void SetUp() override {
        if (!display.Running()) {
            GTEST_SKIP() << display.WhyNot();
        }
        AppWorld::SetUp();
        platform::WindowOptions options;
        options.software = true;
        window = std::make_unique<platform::Window>(*engineLoop, options);
    }
    void TearDown() override {
        window.reset();
        AppWorld::TearDown();
    }

    // The window's pixels, kept as a PNG in the test's folder (and in KRVO_WINDOW_SHOTS).
    platform::Texture Shot(const std::string& name) {
        platform::Texture shot = window->Capture();
        EXPECT_TRUE(platform::WritePng(shot, folder.Path() / (name + ".png")));
        if (const char* keep = std::getenv("KRVO_WINDOW_SHOTS")) {
            (void)platform::WritePng(shot, std::filesystem::path(keep) / (name + ".png"));
        }
        return shot;
    }

    static engine::Vector2 CenterOf(engine::SceneObject& object) {
        auto& rect = dynamic_cast<engine::RectTransform&>(object.GetTransform());
        engine::Vector3 c[4];
        rect.GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }

    void ClickAt(engine::Vector2 screen) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(screen.x);
            e.button.y = window->Height() - static_cast<int>(screen.y);
            e.button.windowID = SDL_GetWindowID(window->NativeWindow());
            SDL_PushEvent(&e);
        }
    }

    XvfbDisplay display;
    std::unique_ptr<platform::Window> window;
};

}  // namespace windowtest
