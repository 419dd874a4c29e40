// Wall-clock time in UTC milliseconds since 1970, and local/UTC calendar conversions.
// Any thread may call it. Tests freeze it with Set and move it with AdvanceMs; game time is
// engine::Time, not this.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
public:
    // The range every conversion clamps to: 0001-01-01 00:00:00.000 .. 9999-12-31 23:59:59.999.
    static constexpr int64_t MIN_UTC_MS = -62135596800000;
    static constexpr int64_t MAX_UTC_MS = 253402300799999;

    [[nodiscard]] static int64_t NowUtcMs();
    static void Set(int64_t utcMs);
    static void AdvanceMs(int64_t ms);
    static void UseSystem();
    [[nodiscard]] static bool IsManual();

    [[nodiscard]] static std::tm ToLocal(int64_t utcMs);
    [[nodiscard]] static std::tm ToUtc(int64_t utcMs);
    [[nodiscard]] static int64_t FromLocal(std::tm local);
    [[nodiscard]] static int64_t FromUtc(std::tm utc);

    // For I/O time-outs only; never stopped by the manual clock.
    [[nodiscard]] static std::chrono::steady_clock::time_point Monotonic();
};

}  // namespace engine
