// On a screen without open popups, the back key asks whether to quit; confirming quits.
// Main thread only.
#pragma once

#include "platform/engine/Component.h"

namespace krvo {

class Common_QuitApplication : public engine::Component {
public:
    static constexpr const char* MESSAGE_TITLE = "Quit Game!!!";
    static constexpr const char* MESSAGE_CONTENT = "Do you want to quit game?";

protected:
    void OnFrame() override;
};

}  // namespace krvo
