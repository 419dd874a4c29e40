// The on-screen keyboard of the device. Headless there is no keyboard: Open makes one that a
// test or a scripted input drives with Type, Done and Cancel. Only one is open at a time;
// opening another closes the first. Main thread only; the keyboard lives in a static slot
// until it is closed or replaced.
#pragma once

#include <string>

namespace engine {

enum class KeyboardType { Default, NumberPad, EmailAddress };
enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };

class TouchScreenKeyboard {
public:
    // Opens the keyboard with a text to edit; returns the open keyboard.
    static TouchScreenKeyboard& Open(std::string text, KeyboardType type = KeyboardType::Default);
    // The open keyboard, or null.
    [[nodiscard]] static TouchScreenKeyboard* Current();
    [[nodiscard]] static bool IsVisible();

    [[nodiscard]] const std::string& Text() const { return _text; }
    [[nodiscard]] KeyboardStatus Status() const { return _status; }
    [[nodiscard]] KeyboardType Type() const { return _type; }
    [[nodiscard]] bool Active() const { return _status == KeyboardStatus::Visible; }
    void Close();

    // What the player does, driven by tests.
    void Type(const std::string& text);
    void Done() { _status = KeyboardStatus::Done; }
    void Cancel() { _status = KeyboardStatus::Canceled; }

    TouchScreenKeyboard(std::string text, KeyboardType type)
        : _text(std::move(text)), _type(type) {}

private:
    std::string _text;
    KeyboardType _type;
    KeyboardStatus _status = KeyboardStatus::Visible;
};

}  // namespace engine
