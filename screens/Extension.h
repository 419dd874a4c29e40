// Short forms of the common dialogs and prompts that screens share. A static class: nothing
// creates one. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace krvo {

class Extension {
public:
    Extension() = delete;

    // The message dialog; delay is its transition delay in seconds.
    static void Message(const std::string& title, const std::string& content,
                        std::function<void()> handler, float delay);
    // The yes/no dialog.
    static void Confirm(const std::string& title, const std::string& content,
                        std::function<void(bool)> handler, float delay);
    // Queues the message dialog until no popup is open; logged and dropped without a queue.
    static void WaitingMessage(const std::string& title, const std::string& content,
                               std::function<void()> handler);
    static void ShowRateApp();
    // The rating popup, then an interstitial.
    static void EndGame();
    // An interstitial, at most once per 10 s of engine time: every call moves the reference
    // time, shown or not.
    static void ShowInterstitialAds();
    static void LoginGooglePlay() {}
};

}  // namespace krvo
