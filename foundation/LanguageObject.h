// Shows, of its items' scene objects, exactly those made for the current language, each time
// the view becomes active. Main thread only; owned by its scene object; the items' objects are
// held by Ref and may be gone.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

struct LanguageObjectItem {
    int32_t systemLanguage = 0;
    engine::Ref<engine::SceneObject> object;
};

class LanguageObject : public BaseView {
public:
    std::vector<LanguageObjectItem> items;

protected:
    void OnActive() override;
};

}  // namespace krvo
