// Shows an avatar border: the border object of an id under its place, the default border for
// an id without one. Main thread only; the border object belongs to the box's place.
#pragma once

#include <string>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace krvo {

class BorderBox : public BaseView {
public:
    static constexpr const char* FIRST_BORDER = "border_0";
    static constexpr const char* DEFAULT_BORDER = "border_default";

    void UpdateData(const std::string& borderId);
    [[nodiscard]] const std::string& BorderId() const { return _borderId; }

    // What the template sets.
    void SetBorderPlace(engine::Transform* place) { _borderPlace = place; }

protected:
    void OnInit() override;

private:
    engine::Ref<engine::Transform> _borderPlace;
    std::string _borderId;
};

}  // namespace krvo
