// A count badge: hidden for 0 or less, else the count 1 to 9, "+9" from 10 on, or a star when
// the badge shows no numbers. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class MessageBox : public BaseView {
public:
    void UpdateData(int32_t count);
    // "1" to "9", "+9" from 10 on (counts above 0).
    [[nodiscard]] static std::string CountText(int32_t count);

    // What the template sets.
    void SetParts(engine::SceneObject* root, engine::Text* text, bool noCount) {
        _root = root;
        _notificationText = text;
        _noCount = noCount;
    }

private:
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Text> _notificationText;
    bool _noCount = false;
};

}  // namespace krvo
