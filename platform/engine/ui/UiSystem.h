// Plugs the UI into the running engine: the event system as the input dispatcher (step 5) and
// the layout pass (step 10: canvases fit the screen, scalers apply, layout groups and fitters
// place their children, parents before children). Made once per engine by the first canvas;
// it lives as long as that engine. Main thread only.
#pragma once

#include <memory>

#include "platform/engine/ui/EventSystem.h"

namespace engine {

class Engine;

class UiSystem {
public:
    // The running engine's UI, made on first use; throws Error without an engine.
    static UiSystem& Ensure();
    // The running engine's UI, or null.
    [[nodiscard]] static UiSystem* Current();

    [[nodiscard]] EventSystem& Events() { return _events; }
    // The layout pass, also callable at once (a list that must be measured now).
    void RunLayout();

    explicit UiSystem(Engine& engine) : _engine(engine) {}

private:
    Engine& _engine;
    EventSystem _events;
};

}  // namespace engine
