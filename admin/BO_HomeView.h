// The root of "BO_Home", the container of the console's tools; it has no behaviour of its own.
// It names the scene's areas so that the tools can be placed in them: the account tool on the
// left two thirds, and in the right column the house-ad list, the gift-code, sale-off, inbox
// and world-chat buttons and the dice-lock field. Main thread only; the scene owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

class BO_HomeView : public engine::Component {
public:
    // The panels the tools sit in, each with its "Title" label; set by the scene builder.
    struct Areas {
        engine::Ref<engine::SceneObject> account;
        engine::Ref<engine::SceneObject> ads;
        engine::Ref<engine::SceneObject> giftCode;
        engine::Ref<engine::SceneObject> saleOff;
        engine::Ref<engine::SceneObject> inbox;
        engine::Ref<engine::SceneObject> globalChat;
        engine::Ref<engine::SceneObject> bauCua;
    };

    void SetAreas(Areas areas) { _areas = std::move(areas); }
    [[nodiscard]] const Areas& GetAreas() const { return _areas; }

private:
    Areas _areas;
};

}  // namespace krvo
