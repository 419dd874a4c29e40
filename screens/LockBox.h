// The level lock of a table entry: "Cấp " and the level that opens it. Main thread only.
#pragma once

#include <cstdint>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class LockBox : public BaseView {
public:
    void SetData(int32_t level);
    void SetLockText(engine::Text* text) { _lockText = text; }

private:
    engine::Ref<engine::Text> _lockText;
};

}  // namespace krvo
