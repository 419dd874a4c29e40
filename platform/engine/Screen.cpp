/*
 * Keeps the screen values in one process-wide record, reached through Get and built with its
 * defaults on first use. It does not depend on an Engine, so values last until a setter or Reset
 * changes them.
 */
#include "platform/engine/Screen.h"

#include <algorithm>

namespace engine {
namespace {

struct State {
    int width = 1080;
    int height = 1920;
    float dpi = 0;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    // Indexed by the numeric value of ScreenOrientation, so its first four enumerators must stay 0
    // to 3.
    bool autorotate[4] = {true, true, true, true};
};

State& Get() {
    static State state;
    return state;
}

}  // namespace

int Screen::Width() {
    return Get().width;
}
int Screen::Height() {
    return Get().height;
}
float Screen::Dpi() {
    return Get().dpi;
}

void Screen::SetResolution(int width, int height) {
    Get().width = std::max(1, width);
    Get().height = std::max(1, height);
}

void Screen::SetDpi(float dpi) {
    // NaN also fails the comparison and is stored as 0, the unknown density.
    Get().dpi = dpi > 0 ? dpi : 0;
}

ScreenOrientation Screen::Orientation() {
    return Get().orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
    Get().orientation = orientation;
}

bool Screen::AutorotateTo(ScreenOrientation orientation) {
    const int i = static_cast<int>(orientation);
    // AutoRotation has value 4 and no flag of its own, so it reads false here and is ignored by
    // the setter.
    return i >= 0 && i < 4 && Get().autorotate[i];
}

void Screen::SetAutorotateTo(ScreenOrientation orientation, bool allowed) {
    const int i = static_cast<int>(orientation);
    if (i >= 0 && i < 4) {
        Get().autorotate[i] = allowed;
    }
}

void Screen::Reset() {
    Get() = State{};
}

}  // namespace engine
