// The view over one whole reply of the web service: its "error" and "scriptData" objects and,
// through QxData, every top-level member. Main thread only; shares the parsed reply.
#pragma once

#include <optional>

#include "backend/QxData.h"

namespace krvo {

class QorvexResponse : public QxData {
public:
    // Throws krvo::Error when "error" or "scriptData" is present but not an object.
    explicit QorvexResponse(QxData reply);

    [[nodiscard]] const std::optional<QxData>& error() const { return _error; }
    [[nodiscard]] bool HasErrors() const { return _error.has_value(); }
    [[nodiscard]] const std::optional<QxData>& scriptData() const { return _scriptData; }

private:
    std::optional<QxData> _error;
    std::optional<QxData> _scriptData;
};

}  // namespace krvo
