/*
 * Tests the connection and keeps the outcome in internetConnectBool. CheckInternet either fails at
 * once when the network is not reachable or starts a ping, and Watch, polling every WATCH_PERIOD,
 * turns that ping into a success or a timeout. A failure shows the message, whose confirm callback
 * leads back to CheckInternet.
 */
#include "ui/state/InternetChecker.h"

#include "foundation/EngineUtils.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"
#include "ui/popups/MessagePopup.h"

namespace krvo {

namespace {
// One callback shared by all checkers; it starts empty, which selects MessagePopup.
InternetChecker::MessageShower& Shower() {
    static InternetChecker::MessageShower shower;
    return shower;
}
}  // namespace

void InternetChecker::SetMessageShower(MessageShower shower) {
    Shower() = std::move(shower);
}

void InternetChecker::OnFirstFrame() {
    CheckInternet();
    StartRoutine(Watch());
}

void InternetChecker::CheckInternet() {
    platform::INetworkProbe& probe = platform::Services::NetworkProbe();
    if (probe.Reachability() == platform::NetworkReachability::NotReachable) {
        InternetIsNotAvailable();
        return;
    }
    ping = probe.StartPing(pingAddress);
    pingStartTime = engine::Time::GameTime();
}

void InternetChecker::InternetIsNotAvailable() {
    const std::string title = LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR");
    const std::string content = LanguageManager::Get("MESSAGE_POPUP_CONTENT_INTERNET_ERROR");
    internetConnectBool = false;
    // The message may outlive the checker, so the callback holds a Ref and tests it on confirm and
    // again after the delay.
    engine::Ref<InternetChecker> self(this);
    auto retry = [self] {
        if (InternetChecker* checker = self.Get()) {
            EngineUtils::RunDelay(
                *checker,
                [self] {
                    if (InternetChecker* alive = self.Get()) {
                        alive->CheckInternet();
                    }
                },
                RETRY_DELAY);
        }
    };
    if (Shower()) {
        Shower()(title, content, retry);
    } else {
        MessagePopup::ShowPopup(title, content, retry, 0);
    }
}

void InternetChecker::InternetAvailable() {
    internetConnectBool = true;
}

engine::Routine InternetChecker::Watch() {
    for (;;) {
        co_await engine::Wait::Seconds(WATCH_PERIOD);
        if (!ping) {
            continue;
        }
        // Tested before the elapsed time, so an answer that came after waitingTime but before this
        // poll still counts as success.
        if (ping->IsDone()) {
            internetConnectBool = true;
            ping.reset();
        } else if (engine::Time::GameTime() - pingStartTime >= waitingTime) {
            // Cleared first, so that the next poll does not report the same timeout again.
            ping.reset();
            InternetIsNotAvailable();
        }
    }
}

}  // namespace krvo
