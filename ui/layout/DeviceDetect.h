// Tells tablets from phones by the screen's aspect ratio: longer side / shorter side at most
// 1.5 is a tablet (4:3, 3:2 and square screens; 16:9 is not). Main thread only.
#pragma once

namespace krvo {

class DeviceDetect {
public:
    [[nodiscard]] static bool IsTabletResolution();
};

}  // namespace krvo
