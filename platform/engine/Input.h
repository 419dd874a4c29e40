// The queue of input events for the frame loop: posted by the platform layer (or by tests),
// handed to the dispatcher at step 5 of the next frame (the UI's event system installs itself
// with Engine::SetInputDispatcher). Events with no dispatcher are dropped. Main thread only;
// other threads go through MainThread::Post.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class InputKind { PointerDown, PointerMove, PointerUp, Scroll, KeyDown, KeyUp, Text };

enum class Key : int32_t { None = 0, Back, Enter, Backspace, Tab, Left, Right, Up, Down };

struct InputEvent {
    InputKind kind = InputKind::PointerDown;
    float x = 0;  // screen position in pixels, origin bottom left
    float y = 0;
    int32_t pointerId = 0;
    float scrollX = 0;  // wheel steps for Scroll events, positive up and right
    float scrollY = 0;
    Key key = Key::None;
    std::string text;  // UTF-8, for Text events

    static InputEvent Pointer(InputKind kind, float x, float y, int32_t pointerId = 0) {
        InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.pointerId = pointerId;
        return e;
    }
    static InputEvent Scroll(float x, float y, float stepsX, float stepsY) {
        InputEvent e = Pointer(InputKind::Scroll, x, y);
        e.scrollX = stepsX;
        e.scrollY = stepsY;
        return e;
    }
    static InputEvent OfKey(InputKind kind, Key key) {
        InputEvent e;
        e.kind = kind;
        e.key = key;
        return e;
    }
    static InputEvent OfText(std::string text) {
        InputEvent e;
        e.kind = InputKind::Text;
        e.text = std::move(text);
        return e;
    }
};

class Input {
public:
    // Throws Error when no Engine exists.
    static void Post(InputEvent event);
    [[nodiscard]] static size_t PendingCount();
};

}  // namespace engine
