// One message pushed by the web service: its key and its "data" object. A plain value handed
// to every subscriber on the main thread; it shares the parsed frame.
#pragma once

#include <string>

#include "backend/QxData.h"

namespace krvo {

struct QorvexMessage {
    std::string class_ = ".ScriptMessage";  // "class" in the wire format
    std::string messageKey;
    QxData data;  // over nothing when the push has no "data"
};

}  // namespace krvo
