// Frame time of the current Engine: read once per frame from its clock (real or manual).
// Static accessors; all read zero when no Engine exists. Main thread only.
//
// DeltaTime is the frame's unscaled delta capped at 1/3 s, times TimeScale. UnscaledDeltaTime
// and UnscaledTime are not capped, so waits on real seconds stay true to the clock.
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

    static constexpr double MAX_DELTA = 1.0 / 3.0;
    static constexpr double FIXED_DELTA = 0.02;
};

}  // namespace engine
