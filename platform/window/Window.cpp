/*
 * Opens one SDL window on the engine and runs its input and drawing from a single system in the
 * engine's Draw phase. Each frame drains SDL's event queue into engine input, lets the canvas
 * draw, and presents the result. Positions leave here in drawn pixels with y pointing up, the same
 * unit given to the engine's screen size. Fonts, sprites and canvas are built on the renderer in
 * that order and torn down in reverse. Everything runs on the thread that drives the engine's
 * frames, and a picture of the window can be read back and written as PNG.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/TextMetrics.h"
#include "platform/services/LiveTextures.h"
#include "platform/services/PngEncoder.h"
#include "platform/window/FontSet.h"
#include "platform/window/SpriteBook.h"
#include "platform/window/WindowError.h"

#include <fstream>

namespace platform {
namespace {

// True from the moment SDL and SDL_ttf have both started until Close. One window at a time is the
// rule because Close shuts SDL down for the whole process. Failures before it is set clean up by
// themselves and leave it false, so another attempt can follow.
bool g_open = false;

// Keys that give None are dropped by PumpEvents; typed characters arrive as SDL_TEXTINPUT instead.
engine::Key KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return engine::Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::Key::Enter;
        case SDLK_BACKSPACE:
            return engine::Key::Backspace;
        case SDLK_TAB:
            return engine::Key::Tab;
        case SDLK_LEFT:
            return engine::Key::Left;
        case SDLK_RIGHT:
            return engine::Key::Right;
        case SDLK_UP:
            return engine::Key::Up;
        case SDLK_DOWN:
            return engine::Key::Down;
        default:
            return engine::Key::None;
    }
}

}  // namespace

Window::Window(engine::Engine& engine, WindowOptions options)
    : _engine(engine), _engineRun(engine.RunId()) {
    // Tested before any SDL call, so a refused second window leaves the first one's SDL state
    // alone.
    if (g_open) {
        throw WindowError("a window is already open");
    }
    // Touches arrive as finger events only, not also as a synthetic mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Keeps SDL from turning SIGINT and SIGTERM into SDL_QUIT events; the process keeps its own
    // handling.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // Copied first, since the message lives in SDL's own storage and SDL_Quit may clear it.
        const std::string why = SDL_GetError();
        SDL_Quit();
        throw WindowError("no display to open the window on (" + why + "); run with --headless");
    }
    // SDL falls back to drivers without a screen; only a driver asked for by name may be one.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const std::string_view name = driver != nullptr ? driver : "";
    // With SDL_VIDEODRIVER unset or empty, landing on "dummy" throws; with SDL_VIDEODRIVER=dummy
    // the same driver is accepted.
    if ((chosen == nullptr || *chosen == '\0') &&
        (name == "offscreen" || name == "dummy" || name == "evdev" || name == "KMSDRM")) {
        SDL_Quit();
        throw WindowError(
            "no display to open the window on (DISPLAY and WAYLAND_DISPLAY reach no server); run "
            "with --headless");
    }
    if (TTF_Init() != 0) {
        const std::string why = TTF_GetError();
        SDL_Quit();
        throw WindowError("the font library does not start (" + why + "); run with --headless");
    }
    // From here Close does the undoing. The catch below has to call it, because a destructor does
    // not run for an object whose constructor threw.
    g_open = true;
    try {
        const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
        _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (_window == nullptr) {
            throw WindowError(std::string("the window does not open (") + SDL_GetError() +
                              "); run with --headless");
        }
        if (!options.software) {
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
        }
        // Reached with a null renderer in two cases: software drawing was asked for, or the
        // accelerated renderer could not be made.
        if (_renderer == nullptr) {
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (_renderer == nullptr) {
            throw WindowError(std::string("no renderer for the window (") + SDL_GetError() +
                              "); run with --headless");
        }
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        _fonts = std::make_unique<FontSet>();
        _sprites = std::make_unique<SpriteBook>(*_renderer, *_fonts);
        _canvas = std::make_unique<CanvasRenderer>(*_renderer, *_fonts, *_sprites);
        _canvas->SetTextureSource([](std::string_view name) { return LiveTextures::Find(name); });
    } catch (...) {
        Close();
        throw;
    }
    // The metrics are built on *_fonts, so the destructor uninstalls them before Close frees the
    // fonts.
    engine::TextMetrics::Install(std::make_unique<FontMetrics>(*_fonts));
    engine::Screen::SetResolution(Width(), Height());
    SDL_StartTextInput();
    // The callback captures this, so it must be removed before the window goes away while the same
    // engine run lasts.
    _system = _engine.AddFrameSystem(engine::FramePhase::Draw, [this] { Frame(); });
}

Window::~Window() {
    // The address is compared first, so _engine is used only if it is still the current engine.
    // The run number then tells whether _system belongs to the run it was registered in.
    if (engine::Engine::Current() == &_engine && _engine.RunId() == _engineRun) {
        _engine.RemoveFrameSystem(_system);
    }
    engine::TextMetrics::Install(nullptr);
    Close();
}

// Also serves a half-built window: members not yet made are null and are skipped. Textures must go
// before their renderer, the renderer before its window, and fonts before TTF_Quit.
void Window::Close() {
    _canvas.reset();
    _sprites.reset();
    _fonts.reset();
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    TTF_Quit();
    SDL_Quit();
    g_open = false;
}

// Measured in the renderer's pixels, not window points, so it can exceed the width asked for in
// the options.
int Window::Width() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

void Window::PumpEvents() {
    int windowW = 0;
    int windowH = 0;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    const float width = static_cast<float>(Width());
    const float height = static_cast<float>(Height());
    // Window points to drawn pixels (they differ on high-density screens), y up.
    const float sx = windowW > 0 ? width / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? height / static_cast<float>(windowH) : 1.0f;
    // Example: an 800x600 window drawn at 1600x1200 has sx = sy = 2, so a click at (100, 50) is
    // posted as (200, 1200 - 100) = (200, 1100).
    const auto post = [](engine::InputEvent e) {
        engine::Input::Post(std::move(e));
    };
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                _engine.Quit();
                break;
            case SDL_WINDOWEVENT:
                // SIZE_CHANGED comes for resizes by the user and by the program alike, while SDL's
                // RESIZED event covers only outside ones.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    engine::Screen::SetResolution(Width(), Height());
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    post(engine::InputEvent::Pointer(e.type == SDL_MOUSEBUTTONDOWN
                                                         ? engine::InputKind::PointerDown
                                                         : engine::InputKind::PointerUp,
                                                     static_cast<float>(e.button.x) * sx,
                                                     height - static_cast<float>(e.button.y) * sy));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    post(engine::InputEvent::Pointer(engine::InputKind::PointerMove,
                                                     static_cast<float>(e.motion.x) * sx,
                                                     height - static_cast<float>(e.motion.y) * sy));
                }
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) {
                    break;
                }
                int mx = 0;
                int my = 0;
                SDL_GetMouseState(&mx, &my);
                // A flipped wheel reports opposite signs; a preciseY of -1.5 becomes 1.5 here.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                post(engine::InputEvent::Scroll(static_cast<float>(mx) * sx,
                                                height - static_cast<float>(my) * sy,
                                                e.wheel.preciseX * flip, e.wheel.preciseY * flip));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const engine::InputKind kind =
                    e.type == SDL_FINGERDOWN ? engine::InputKind::PointerDown
                    : e.type == SDL_FINGERUP ? engine::InputKind::PointerUp
                                             : engine::InputKind::PointerMove;
                // Finger ids are large and arbitrary; pointer 0 stays the mouse's.
                const auto id = static_cast<int32_t>(1 + (e.tfinger.fingerId & 0xFFFF));
                // Finger positions are fractions of the window from 0 to 1, so they scale by the
                // full drawn size instead of sx and sy. At 1600x1200, (0.25, 0.25) becomes (400,
                // 900). The id falls within 1 to 65536.
                post(engine::InputEvent::Pointer(kind, e.tfinger.x * width,
                                                 height - e.tfinger.y * height, id));
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const engine::Key key = KeyOf(e.key.keysym.sym);
                // A held Back key posts one KeyDown only, while other keys, such as Backspace and
                // the arrows, keep repeating.
                if (key == engine::Key::None || (e.key.repeat != 0 && key == engine::Key::Back)) {
                    break;
                }
                post(engine::InputEvent::OfKey(
                    e.type == SDL_KEYDOWN ? engine::InputKind::KeyDown : engine::InputKind::KeyUp,
                    key));
                break;
            }
            case SDL_TEXTINPUT:
                // Committed text, composed by the input method (Vietnamese marks included).
                post(engine::InputEvent::OfText(e.text.text));
                break;
            default:
                break;
        }
    }
}

// Events go first so that a resize reaches the screen size before the canvas draws.
void Window::Frame() {
    PumpEvents();
    _canvas->Draw();
    SDL_RenderPresent(_renderer);
    ++_drawnFrames;
}

// Draws afresh, because the back buffer's content is undefined after a present, and reads before
// any further present. It handles no events and leaves _drawnFrames as it is. Rows are packed at
// width * 4 bytes: 1600x900 takes 5,760,000.
Texture Window::Capture() {
    _canvas->Draw();
    Texture picture;
    picture.width = Width();
    picture.height = Height();
    picture.rgba.resize(static_cast<size_t>(picture.width) * picture.height * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(),
                             picture.width * 4) != 0) {
        throw WindowError(std::string("the window cannot be read: ") + SDL_GetError());
    }
    // The alpha of a window's pixels means nothing; a picture of it is opaque.
    for (size_t i = 3; i < picture.rgba.size(); i += 4) {
        // RGBA32 means the bytes R, G, B, A in memory on either byte order, so alpha is every
        // fourth byte from index 3.
        picture.rgba[i] = 255;
    }
    return picture;
}

bool WritePng(const Texture& picture, const std::filesystem::path& path, std::string* error) {
    // Encoding comes before the file is opened, so a failed encode leaves an existing file at the
    // path untouched.
    const std::optional<std::string> bytes = PngEncoder::Encode(picture, error);
    if (!bytes) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    // Closing before the test flushes the buffer, so a disk that fills up at the last moment is
    // caught too. A failed open also ends up in this test, as the stream stays in its failed
    // state.
    out.close();
    if (!out) {
        if (error) {
            *error = "cannot write " + path.string();
        }
        return false;
    }
    return true;
}

}  // namespace platform
