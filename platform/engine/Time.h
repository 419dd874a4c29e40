// Frame time of the current Engine: read once per frame from its clock (real or manual).
// Static accessors; all read zero when no Engine exists. Main thread only.
//
// DeltaTime is the frame's unscaled delta capped at 1/3 s, times TimeScale. UnscaledDeltaTime
// and UnscaledTime are not capped, so waits on real seconds stay true to the clock. Inside
// OnFixedStep, DeltaTime is still the frame's delta; a fixed step always stands for FIXED_DELTA.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    [[nodiscard]] static float DeltaTime();
    [[nodiscard]] static float UnscaledDeltaTime();
    // Scaled seconds since the engine started.
    [[nodiscard]] static double GameTime();
    [[nodiscard]] static double UnscaledTime();
    // Frames started so far; 1 during the first frame.
    [[nodiscard]] static int64_t FrameCount();
    [[nodiscard]] static float FixedDeltaTime();  // 0.02
    [[nodiscard]] static float TimeScale();
    // Throws Error for a negative or non-finite scale.
    static void SetTimeScale(float scale);
    [[nodiscard]] static int32_t TargetFrameRate();
    // 0 or less: the default of 60.
    static void SetTargetFrameRate(int32_t framesPerSecond);

    // When a wait of `seconds` that starts at `now` is over. Waits often come as 32-bit floats
    // (0.1f is 1.5e-9 s longer than 0.1), so float rounding and a microsecond are allowed for;
    // no frame is that short, so no wait ends a frame early because of it.
    [[nodiscard]] static constexpr double DueTime(double now, double seconds) {
        return now + seconds - (1e-6 + (seconds < 0 ? -seconds : seconds) * 1.2e-7);
    }

    static constexpr double MAX_DELTA = 1.0 / 3.0;
    static constexpr double FIXED_DELTA = 0.02;
};

}  // namespace engine
