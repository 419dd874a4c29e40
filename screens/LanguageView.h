// The short scene "Language" that the app shows while it switches language: 3 s after it
// starts it goes back to the scene the switch was made from. Main thread only; the scene owns
// it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace krvo {

class LanguageView : public engine::Component {
public:
    static constexpr double WAIT_SECONDS = 3.0;

protected:
    void OnFirstFrame() override;

private:
    engine::Routine GoBackLater();
};

}  // namespace krvo
