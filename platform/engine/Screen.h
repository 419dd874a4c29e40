// The device screen: its size in pixels, its density and its orientation. Headless there is
// no device: the values are settings that the app or a test writes (default 1080 x 1920
// portrait, density unknown). Main thread only.
#pragma once

namespace engine {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

class Screen {
public:
    [[nodiscard]] static int Width();
    [[nodiscard]] static int Height();
    // Pixels per inch; 0 when the device does not report it.
    [[nodiscard]] static float Dpi();
    // Sizes below 1 are taken as 1.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);

    [[nodiscard]] static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);
    // Which orientations automatic rotation may choose.
    [[nodiscard]] static bool AutorotateTo(ScreenOrientation orientation);
    static void SetAutorotateTo(ScreenOrientation orientation, bool allowed);

    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace engine
