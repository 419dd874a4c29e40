// The table's chat bubble layer: the least the seats need, a short-lived text bubble under a
// seat's chat anchor. The bubble belongs to the anchor and ends with it. Main thread only.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

class InGameChat : public engine::Component {
public:
    static constexpr double BUBBLE_SECONDS = 3.0;

    // Shows text at the anchor; a bubble already there is replaced.
    void SendSytemMessage(engine::RectTransform& place, const std::string& text);
};

}  // namespace krvo
