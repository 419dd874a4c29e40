// The one owner of each device service (clipboard, screen capture, analytics, audio, network
// probe). Main thread only.
// Each accessor makes the local implementation on first use; tests put their own in with the
// Set... calls (null puts the local one back). References stay valid until the next Set or Reset.
#pragma once

#include <memory>

#include "platform/services/Analytics.h"
#include "platform/services/Audio.h"
#include "platform/services/Clipboard.h"
#include "platform/services/NetworkProbe.h"
#include "platform/services/ScreenCapture.h"

namespace platform {

class Services {
public:
    [[nodiscard]] static IClipboard& Clipboard();
    [[nodiscard]] static IScreenCapture& ScreenCapture();
    [[nodiscard]] static IAnalytics& Analytics();
    [[nodiscard]] static IAudio& Audio();
    [[nodiscard]] static INetworkProbe& NetworkProbe();

    static void SetClipboard(std::unique_ptr<IClipboard> clipboard);
    static void SetScreenCapture(std::unique_ptr<IScreenCapture> capture);
    static void SetAnalytics(std::unique_ptr<IAnalytics> analytics);
    static void SetAudio(std::unique_ptr<IAudio> audio);
    static void SetNetworkProbe(std::unique_ptr<INetworkProbe> probe);

    // Drops every service; the next use makes fresh local ones.
    static void Reset();
};

}  // namespace platform
