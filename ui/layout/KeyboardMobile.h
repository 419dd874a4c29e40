// Reads one text from the on-screen keyboard. A single instance made on first use (persistent);
// main thread only.
#pragma once

#include <functional>
#include <string>

#include "foundation/Singleton.h"
#include "platform/engine/Routine.h"

namespace engine {
class TouchScreenKeyboard;
}

namespace krvo {

class KeyboardMobile : public Singleton<KeyboardMobile> {
public:
    // Opens an empty default keyboard; when the player is done, the text without line breaks is
    // kept and handed to the callback (if any). A cancelled or lost keyboard ends the wait
    // without a callback, so nothing waits for ever.
    void Show(std::function<void(const std::string&)> callback);

    [[nodiscard]] const std::string& LastText() const { return _text; }

private:
    engine::Routine ReadText(std::function<void(const std::string&)> callback);

    engine::TouchScreenKeyboard* _keyboard = nullptr;
    std::string _text;
};

}  // namespace krvo
