// The friend-request dot of the friends scene's request tab: hidden without requests, else the
// count up to 10 and "+9" above; refreshed at start, on each request added or removed and when
// the realtime connection is up. Main thread only; the scene owns it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class FriendRequestMessage : public BaseComponent {
public:
    [[nodiscard]] static std::string CountText(int32_t count);

    // What the template sets.
    void SetParts(engine::SceneObject* rootObject, engine::Text* text) {
        root = rootObject;
        _notificationText = text;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void Refresh();

    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::Text> _notificationText;
};

}  // namespace krvo
