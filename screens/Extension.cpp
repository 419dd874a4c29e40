/*
 * Forwards short static calls to the dialogs, the rating popup and the advertisement code, and
 * keeps no state of its own. Message and Confirm go straight to their popups, while WaitingMessage
 * goes through the popup queue and so depends on one existing.
 */
#include "screens/Extension.h"

#include <utility>

#include "economy/ShowInterstitialAds.h"
#include "platform/engine/Log.h"
#include "screens/KRVO_RatingPopup.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/MessagePopup.h"
#include "ui/popups/PopupQueue.h"

namespace krvo {

void Extension::Message(const std::string& title, const std::string& content,
                        std::function<void()> handler, float delay) {
    MessagePopup::ShowPopup(title, content, std::move(handler), delay);
}

void Extension::Confirm(const std::string& title, const std::string& content,
                        std::function<void(bool)> handler, float delay) {
    ConfirmPopup::ShowPopup(title, content, std::move(handler), delay);
}

void Extension::WaitingMessage(const std::string& title, const std::string& content,
                               std::function<void()> handler) {
    PopupQueue* queue = PopupQueue::Instance();
    if (queue == nullptr) {
        // The handler is dropped together with the message and does not run, so a caller can't
        // count on it for work that must happen.
        engine::Log::Warning("Extension: no popup queue; the message is dropped: " + title);
        return;
    }
    queue->AddPopup(std::string(MessagePopup::MESSAGE_POPUP),
                    MessagePopup::MakeData(title, content, std::move(handler)));
}

void Extension::ShowRateApp() {
    KRVO_RatingPopup::ShowPopup();
}

void Extension::EndGame() {
    KRVO_RatingPopup::ShowPopup();
    ShowInterstitialAds();
}

void Extension::ShowInterstitialAds() {
    // The namespace must be spelled out: the bare name would find this member first, and the
    // function would call itself without end.
    krvo::ShowInterstitialAds();
}

}  // namespace krvo
