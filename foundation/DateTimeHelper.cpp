/*
 * Converts by attaching a kind to the same instant. DateTime clamps to its range, so a value
 * beyond it does not come back unchanged from FromDateTime; RemainTime does not clamp.
 */
#include "foundation/DateTimeHelper.h"

namespace krvo {

DateTime DateTimeHelper::FromMillisecondsSinceUnixEpoch(int64_t milliseconds) {
    return {milliseconds, DateTimeKind::Utc};
}

int64_t DateTimeHelper::FromDateTime(const DateTime& dateTime) {
    return dateTime.Instant();
}

std::chrono::milliseconds DateTimeHelper::RemainTime(int64_t milliseconds) {
    return std::chrono::milliseconds(milliseconds);
}

DateTime DateTimeHelper::FromMillisecondsLocal(int64_t milliseconds) {
    return {milliseconds, DateTimeKind::Local};
}

}  // namespace krvo
