// The one owner of each device service (clipboard, screen capture, analytics, audio, network
// probe, Facebook sign-in, ads, URL opener, share sheet, push, Apple sign-in, haptics). Main thread
// only. Each accessor makes the local implementation on first use; tests put their own in with the
// Set... calls (null puts the local one back). References stay valid until the next Set or Reset.
#pragma once

#include <memory>

#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppleSignIn.h"
#include "platform/services/Audio.h"
#include "platform/services/Clipboard.h"
#include "platform/services/FacebookLogin.h"
#include "platform/services/Haptics.h"
#include "platform/services/NetworkProbe.h"
#include "platform/services/Push.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/Store.h"
#include "platform/services/UrlOpener.h"

namespace platform {

class Services {
public:
    [[nodiscard]] static IClipboard& Clipboard();
    [[nodiscard]] static IScreenCapture& ScreenCapture();
    [[nodiscard]] static IAnalytics& Analytics();
    [[nodiscard]] static IAudio& Audio();
    [[nodiscard]] static INetworkProbe& NetworkProbe();
    [[nodiscard]] static IFacebookLogin& FacebookLogin();
    [[nodiscard]] static IAds& Ads();
    [[nodiscard]] static IUrlOpener& UrlOpener();
    [[nodiscard]] static IShareSheet& ShareSheet();
    // The local store signs with the key in the PEM file that KRVO_STORE_KEY names; without
    // one it makes a key of its own, whose receipts no backend accepts (logged).
    [[nodiscard]] static IStore& Store();
    [[nodiscard]] static IPush& Push();
    [[nodiscard]] static IAppleSignIn& AppleSignIn();
    [[nodiscard]] static IHaptics& Haptics();

    static void SetClipboard(std::unique_ptr<IClipboard> clipboard);
    static void SetScreenCapture(std::unique_ptr<IScreenCapture> capture);
    static void SetAnalytics(std::unique_ptr<IAnalytics> analytics);
    static void SetAudio(std::unique_ptr<IAudio> audio);
    static void SetNetworkProbe(std::unique_ptr<INetworkProbe> probe);
    static void SetFacebookLogin(std::unique_ptr<IFacebookLogin> login);
    static void SetAds(std::unique_ptr<IAds> ads);
    static void SetUrlOpener(std::unique_ptr<IUrlOpener> opener);
    static void SetShareSheet(std::unique_ptr<IShareSheet> sheet);
    static void SetStore(std::unique_ptr<IStore> store);
    static void SetPush(std::unique_ptr<IPush> push);
    static void SetAppleSignIn(std::unique_ptr<IAppleSignIn> signIn);
    static void SetHaptics(std::unique_ptr<IHaptics> haptics);

    // Drops every service; the next use makes fresh local ones.
    static void Reset();
};

}  // namespace platform
