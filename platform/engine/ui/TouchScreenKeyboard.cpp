/*
 * Keeps the keyboard in one owning static slot; after Done or Cancel it stays there, so Current
 * still returns it while IsVisible is false.
 */
#include "platform/engine/ui/TouchScreenKeyboard.h"

#include <memory>

namespace engine {
namespace {

std::unique_ptr<TouchScreenKeyboard>& Slot() {
    static std::unique_ptr<TouchScreenKeyboard> keyboard;
    return keyboard;
}

}  // namespace

TouchScreenKeyboard& TouchScreenKeyboard::Open(std::string text, KeyboardType type) {
    // Assigning destroys the earlier keyboard, so references to it dangle from here on.
    Slot() = std::make_unique<TouchScreenKeyboard>(std::move(text), type);
    return *Slot();
}

TouchScreenKeyboard* TouchScreenKeyboard::Current() {
    return Slot().get();
}

bool TouchScreenKeyboard::IsVisible() {
    return Slot() && Slot()->Active();
}

void TouchScreenKeyboard::Close() {
    if (Slot().get() == this) {
        Slot().reset();  // frees this keyboard: nothing may follow
    }
}

void TouchScreenKeyboard::Type(const std::string& text) {
    if (Active()) {
        _text += text;
    }
}

}  // namespace engine
