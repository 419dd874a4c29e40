/*
 * Shows one of three waiting states at the table and keeps it in step with who is seated. OnShow
 * resets the state and OnAddEvent subscribes to joins and leaves; both lead to UpdateButtons,
 * which works out the view afresh from GameManager and TableManager. Two flags carry state between
 * those calls: _allowStart opens the start button after a delay, and _startTime keeps a running
 * countdown from being started again. The static functions find the open popup through the popup
 * controller and keep no pointer of their own.
 */
#include "table/WaitingPopup.h"

#include <string>

#include "foundation/EngineUtils.h"
#include "foundation/LanguageManager.h"
#include "table/Clock.h"
#include "table/GameManager.h"
#include "table/PlayerInfo.h"
#include "table/TableManager.h"
#include "ui/popups/PopupController.h"

namespace krvo {

namespace {

// Searches the controller's active popups by type. A popup that is hidden but still listed doesn't
// count as open, so ShowPopup can ask for a new one while the old one is leaving.
WaitingPopup* OpenOne() {
    const PopupController* popups = PopupController::Instance();
    if (popups == nullptr) {
        return nullptr;
    }
    for (BasePopup* popup : popups->ActivePopups()) {
        auto* waiting = dynamic_cast<WaitingPopup*>(popup);
        if (waiting != nullptr && !waiting->IsHidden()) {
            return waiting;
        }
    }
    return nullptr;
}

}  // namespace

// A second call while one is open returns that one, without running OnShow again or restarting its
// countdown.
WaitingPopup* WaitingPopup::ShowPopup() {
    if (WaitingPopup* open = OpenOne()) {
        return open;
    }
    PopupController* popups = PopupController::Instance();
    if (popups == nullptr) {
        return nullptr;
    }
    return dynamic_cast<WaitingPopup*>(popups->ShowPopup(std::string(NAME)));
}

void WaitingPopup::HidePopup() {
    if (WaitingPopup* open = OpenOne()) {
        open->HidePopupSelf();
    }
}

bool WaitingPopup::IsShown() {
    return OpenOne() != nullptr;
}

// The pointers are kept as Refs and may be null; the methods below check each part before using
// it.
void WaitingPopup::SetParts(const Parts& parts) {
    _contentText = parts.contentText;
    _startButton = parts.startButton;
    _clockKey = parts.clockKey;
    _clock = parts.clock;
}

void WaitingPopup::OnShow(const PopupData& data) {
    KRVO_BasePopup::OnShow(data);
    // The reset must come before UpdateButtons: it clears _startTime, so that with two players
    // already seated the countdown starts from its full length.
    ResetCountdown();
    _allowStart = false;
    UpdateButtons();
    const engine::Ref<WaitingPopup> self(this);
    // The popup may be closed or gone when the delay ends, so the callback holds a Ref and checks
    // it before touching the flag.
    EngineUtils::RunDelay(
        *this,
        [self] {
            if (WaitingPopup* popup = self.Get(); popup != nullptr && !popup->IsHidden()) {
                popup->_allowStart = true;
                popup->UpdateButtons();
            }
        },
        ALLOW_START_SECONDS);
}

void WaitingPopup::OnAddEvent() {
    KRVO_BasePopup::OnAddEvent();
    const engine::Ref<WaitingPopup> self(this);
    const auto update = [self] {
        // A seat change after the popup closed does nothing.
        if (WaitingPopup* popup = self.Get(); popup != nullptr && !popup->IsHidden()) {
            popup->UpdateButtons();
        }
    };
    TableManager& table = TableManager::Instance();
    _subscriptions.Add(
        table.PlayerJoinTableHandler.Subscribe([update](const PlayerJoinMessage&) { update(); }));
    _subscriptions.Add(
        table.PlayerLeaveHandler.Subscribe([update](const PlayerLeaveMessage&) { update(); }));
    if (engine::Button* start = _startButton.Get()) {
        _subscriptions.Add(start->OnClick.Subscribe([self] {
            if (WaitingPopup* popup = self.Get()) {
                popup->OnStart();
            }
        }));
    }
}

// Hides both clocks and the button first and then shows what the present state needs, so nothing
// from an earlier state stays visible.
void WaitingPopup::UpdateButtons() {
    engine::Button* start = _startButton.Get();
    Clock* clockKey = _clockKey.Get();
    Clock* clock = _clock.Get();
    if (clockKey != nullptr) {
        clockKey->Object().SetActive(false);
    }
    if (clock != nullptr) {
        clock->Object().SetActive(false);
    }
    if (start != nullptr) {
        start->Object().SetActive(false);
    }
    GameManager& game = GameManager::Instance();
    const PlayerInfo* mine = game.MyPlayer();
    // Without a player of one's own, isKey is false and the view is that of an ordinary player.
    const bool isKey = mine != nullptr && TableManager::Instance().PlayerKey == mine->PlayerId;
    const bool enough = game.NumberPlayer() > 1;
    engine::Text* content = _contentText.Get();
    if (enough) {
        if (content != nullptr) {
            content->SetText(LanguageManager::Get("WAITING_POPUP_CONTENT_AUTO_START"));
        }
        // The key player has a separate clock; just one of the two is shown.
        if (Clock* shown = isKey ? clockKey : clock) {
            shown->Object().SetActive(true);
        }
        // Reached again on each seat change while enough players sit; _startTime makes the repeats
        // harmless, so a third player joining after 4 s leaves 6 s on the clock.
        StartCountdown();
    } else {
        if (content != nullptr) {
            content->SetText(LanguageManager::Get(isKey ? "WAITING_POPUP_CONTENT_WAITING_PLAYER"
                                                        : "WAITING_POPUP_CONTENT_WAITING_KEY"));
        }
        // Falling back to one player drops the countdown, and the next join starts a full 10 s.
        ResetCountdown();
    }
    if (isKey && start != nullptr) {
        start->Object().SetActive(true);
        // The key player sees the button at once, but it can be pressed only with two players
        // seated and the delay over.
        start->SetInteractable(enough && _allowStart);
    }
}

void WaitingPopup::StartCountdown() {
    if (_startTime) {
        return;
    }
    _startTime = true;
    // Both clocks run although one is visible, so a change of key player during the countdown
    // shows the same time left.
    for (Clock* clock : {_clockKey.Get(), _clock.Get()}) {
        if (clock != nullptr) {
            clock->StartTime(COUNTDOWN_MILLISECONDS);
        }
    }
}

void WaitingPopup::ResetCountdown() {
    _startTime = false;
    for (Clock* clock : {_clockKey.Get(), _clock.Get()}) {
        if (clock != nullptr) {
            clock->ResetTime();
        }
    }
}

void WaitingPopup::OnStart() {
    engine::Button* start = _startButton.Get();
    if (start == nullptr || !start->Interactable()) {
        return;
    }
    TableManager::Instance().Start();
    // Disabled after the request, so that a second tap ends at the check above.
    start->SetInteractable(false);
}

}  // namespace krvo
