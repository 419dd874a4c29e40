// The avatar border: the border object for an id under a place, the default border when the id
// has none. Main thread only; the object owns it and the border object it shows.
#pragma once

#include <string>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace krvo {

class BorderBox : public BaseView {
public:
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
