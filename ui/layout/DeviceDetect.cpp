/*
 * Works out the screen's aspect ratio from its current size, logs it and compares it with 1.5.
 */
#include "ui/layout/DeviceDetect.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"

namespace krvo {

bool DeviceDetect::IsTabletResolution() {
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    // Longer over shorter gives the same answer in portrait and landscape: 1536 x 2048 gives about
    // 1.33, 1920 x 1080 about 1.78.
    const float aspect = std::max(width, height) / std::min(width, height);
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof(text), aspect);
    engine::Log::Info("aspect: " + std::string(text, error == std::errc{} ? end : text));
    return aspect <= 1.5f;
}

}  // namespace krvo
