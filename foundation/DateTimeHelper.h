// Server times (64-bit milliseconds since 1970-01-01 00:00:00 UTC) to date-times and back,
// and remaining times as durations. Any thread; pure functions.
#pragma once

#include <chrono>
#include <cstdint>

#include "foundation/DateTime.h"

namespace krvo {

class DateTimeHelper {
public:
    static inline const DateTime UnixEpoch{0, DateTimeKind::Utc};

    [[nodiscard]] static DateTime FromMillisecondsSinceUnixEpoch(int64_t milliseconds);
    // The milliseconds from UnixEpoch to the date-time, whatever its kind.
    [[nodiscard]] static int64_t FromDateTime(const DateTime& dateTime);
    [[nodiscard]] static std::chrono::milliseconds RemainTime(int64_t milliseconds);
    [[nodiscard]] static DateTime FromMillisecondsLocal(int64_t milliseconds);
};

}  // namespace krvo
