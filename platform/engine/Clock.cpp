#include "platform/engine/Clock.h"

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

std::mutex clockLock;
bool manual = false;
int64_t manualMs = 0;

int64_t Clamp(int64_t utcMs) {
    return std::clamp(utcMs, Clock::MIN_UTC_MS, Clock::MAX_UTC_MS);
}

// Whole seconds rounded down, so that -1 ms is 23:59:59 of the day before, not 00:00:00.
time_t FloorSeconds(int64_t utcMs) {
    int64_t seconds = utcMs / 1000;
    if (utcMs % 1000 < 0) {
        --seconds;
    }
    return static_cast<time_t>(seconds);
}

// Seconds from the calendar functions back to milliseconds, clamped to the supported range.
int64_t FromSeconds(time_t seconds) {
    constexpr int64_t limit = Clock::MAX_UTC_MS / 1000 + 1;
    const int64_t s = std::clamp<int64_t>(seconds, -limit, limit);
    return Clamp(s * 1000);
}

}  // namespace

int64_t Clock::NowUtcMs() {
    {
        std::lock_guard guard(clockLock);
        if (manual) {
            return manualMs;
        }
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void Clock::Set(int64_t utcMs) {
    std::lock_guard guard(clockLock);
    manual = true;
    manualMs = utcMs;
}

void Clock::AdvanceMs(int64_t ms) {
    std::lock_guard guard(clockLock);
    if (!manual) {
        // Advancing the system clock means freezing it where it is first.
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        manualMs = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
        manual = true;
    }
    manualMs += ms;
}

void Clock::UseSystem() {
    std::lock_guard guard(clockLock);
    manual = false;
}

bool Clock::IsManual() {
    std::lock_guard guard(clockLock);
    return manual;
}

std::tm Clock::ToLocal(int64_t utcMs) {
    const time_t seconds = FloorSeconds(Clamp(utcMs));
    std::tm result{};
    localtime_r(&seconds, &result);
    return result;
}

std::tm Clock::ToUtc(int64_t utcMs) {
    const time_t seconds = FloorSeconds(Clamp(utcMs));
    std::tm result{};
    gmtime_r(&seconds, &result);
    return result;
}

int64_t Clock::FromLocal(std::tm local) {
    local.tm_isdst = -1;  // let the zone rules decide summer time
    return FromSeconds(mktime(&local));
}

int64_t Clock::FromUtc(std::tm utc) {
    return FromSeconds(timegm(&utc));
}

std::chrono::steady_clock::time_point Clock::Monotonic() {
    return std::chrono::steady_clock::now();
}

}  // namespace engine
