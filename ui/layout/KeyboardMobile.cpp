#include "ui/layout/KeyboardMobile.h"

#include <algorithm>
#include <utility>

#include "platform/engine/ui/TouchScreenKeyboard.h"

namespace krvo {

void KeyboardMobile::Show(std::function<void(const std::string&)> callback) {
    StartRoutine(ReadText(std::move(callback)));
}

engine::Routine KeyboardMobile::ReadText(std::function<void(const std::string&)> callback) {
    _keyboard = &engine::TouchScreenKeyboard::Open("", engine::KeyboardType::Default);
    // The keyboard lives in a static slot; another Open replaces it, so look it up each frame.
    co_await engine::Wait::Until([this] {
        engine::TouchScreenKeyboard* current = engine::TouchScreenKeyboard::Current();
        return current != _keyboard || current->Status() != engine::KeyboardStatus::Visible;
    });
    engine::TouchScreenKeyboard* current = engine::TouchScreenKeyboard::Current();
    if (current != _keyboard) {
        _keyboard = nullptr;  // replaced by another reader: not ours to close
        co_return;
    }
    if (current->Status() != engine::KeyboardStatus::Done) {
        current->Close();
        _keyboard = nullptr;
        co_return;
    }
    std::string text = current->Text();
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    _text = text;
    if (callback) {
        callback(_text);
    }
    current->Close();
    _keyboard = nullptr;
}

}  // namespace krvo
