// The engine's window on SDL2: opens a window with a renderer, installs the font's TextMetrics
// so layout measures what is drawn, and attaches at the draw step of every frame, where it
// hands SDL input to the engine's queue (mouse and touch as pointers, the wheel as scrolls,
// typed UTF-8 text, Escape and the Android back key as the back key, the close button as quit,
// resizes to Screen) and draws the UI tree. It replaces nothing else in the frame. One window
// per process at a time; main thread only; it must not outlive the engine it attached to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/ScreenCapture.h"
#include "platform/window/CanvasRenderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class Engine;
}

namespace platform {

class FontSet;
class SpriteBook;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "krvo";
    // The software renderer draws the same pixels everywhere (tests, benchmarks, Xvfb).
    bool software = false;
    bool hidden = false;
};

class Window {
public:
    // Throws WindowError (one line, naming --headless) when there is no display, no font or no
    // renderer, or when a window is already open.
    Window(engine::Engine& engine, WindowOptions options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Moves SDL's pending events into the engine's input queue (also done every frame).
    void PumpEvents();
    // Draws the tree now and returns the pixels, without showing them.
    [[nodiscard]] Texture Capture();
    // The drawn size in pixels.
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    [[nodiscard]] int64_t DrawnFrames() const { return _drawnFrames; }

    [[nodiscard]] CanvasRenderer& Renderer() { return *_canvas; }
    [[nodiscard]] SpriteBook& Sprites() { return *_sprites; }
    [[nodiscard]] FontSet& Fonts() { return *_fonts; }
    [[nodiscard]] SDL_Window* NativeWindow() { return _window; }

private:
    void Frame();
    void Close();

    engine::Engine& _engine;
    uint64_t _engineRun;
    uint64_t _system = 0;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<FontSet> _fonts;
    std::unique_ptr<SpriteBook> _sprites;
    std::unique_ptr<CanvasRenderer> _canvas;
    int64_t _drawnFrames = 0;
};

// Writes the texture as a PNG file; false with the reason in error when it cannot.
bool WritePng(const Texture& picture, const std::filesystem::path& path,
              std::string* error = nullptr);

}  // namespace platform
