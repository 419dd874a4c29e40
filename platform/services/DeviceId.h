// The device's stable identifier: the same on every run on this machine, and not the machine's
// own id in clear (a salted hash of it). Thread-safe; tests may replace it.
#pragma once

#include <optional>
#include <string>

namespace platform {

class DeviceId {
public:
    [[nodiscard]] static std::string Get();
    // Replaces the identifier until called again with none.
    static void SetOverride(std::optional<std::string> id);
};

}  // namespace platform
