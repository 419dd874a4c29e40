// The messages and ads many screens share: the error, offline and not-enough messages, the table
// join errors, the banner and the rewarded ad; and the two helpers every role of the controller
// uses to word a message and to clear the popups before a change. Owned by KRVO_Controller,
// which outlives it; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace krvo {

class KRVO_Controller;

class SharedMessages {
public:
    explicit SharedMessages(KRVO_Controller& controller) : _controller(controller) {}

    // The text of a language key in the current language.
    [[nodiscard]] static std::string Text(std::string_view key);
    // Closes whatever popup is open, when the popup controller exists.
    static void HideAnyPopup();

    void ShowErrorMessage(const std::string& code);
    void ShowServiceErrorMessage(const std::string& key);
    void ShowMessageOffLine();
    void ShowFeatureNotAvailable();
    void ShowNotUseInGame();
    void ShowNotEnoughMoney();
    void ShowNotEnoughMoney(int64_t maxChip);
    void ShowNotEnoughGem();
    void ProcessErrorTable(int32_t tableId, int32_t type, int64_t maxChip);
    // position: an AdsController::Position value; shown only after the services are up.
    void ShowBanner(int32_t position);
    void HideBanner();
    void ShowRewarded(std::function<void(bool)> callback);

private:
    KRVO_Controller& _controller;
};

}  // namespace krvo
