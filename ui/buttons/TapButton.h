// Reacts on the press itself, before any release: a pointer down raises TapHandler.
// Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/ui/PointerEvents.h"

namespace krvo {

class TapButton : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::Event<engine::PointerEventData&> TapHandler;

    void OnPointerDown(engine::PointerEventData& event) override { OnTap(event); }
    virtual void OnTap(engine::PointerEventData& event) { TapHandler.Raise(event); }
};

}  // namespace krvo
