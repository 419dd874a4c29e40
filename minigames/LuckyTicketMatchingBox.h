// One row of the prize table's six number slots: the first winRank slots copied from the empty
// slot template, the rest from the filled one (the positions that must match for the rank).
// Main thread only; the box's object owns the slot copies; the templates are its children,
// hidden on creation.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

class LuckyTicketMatchingBox : public engine::Component {
public:
    static constexpr int32_t SLOT_COUNT = 6;

    // Ranks outside 0 to 6 are logged and show nothing.
    void SetData(int32_t winRank);
    [[nodiscard]] const std::vector<engine::Ref<engine::SceneObject>>& Slots() const {
        return _slots;
    }

    // What the template sets: two children built from registered templates.
    void SetTemplates(engine::SceneObject* baseEmpty, engine::SceneObject* baseFill) {
        _baseEmpty = baseEmpty;
        _baseFill = baseFill;
    }

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::SceneObject> _baseEmpty;
    engine::Ref<engine::SceneObject> _baseFill;
    std::vector<engine::Ref<engine::SceneObject>> _slots;
};

}  // namespace krvo
