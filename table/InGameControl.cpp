/*
 * Turns game events into the state of the table's buttons, and clicks into game or table actions.
 * A turn message opens the panel, then leaves the choice to the player or, when passing is offered
 * and no play is suggested, starts a delayed pass; the player's own play or the round's end
 * cancels it. Selected cards are checked by a hand-type object renewed at each of the player's
 * turns, and taking is refused until that check succeeds. Event handlers hold a Ref and look the
 * bar up when called, so they do nothing once it is gone.
 */
#include "table/InGameControl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/KRVO_GameSound.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Random.h"
#include "rules/VaildCard.h"
#include "table/CardManager.h"
#include "table/GameManager.h"
#include "table/InGameChatPopup.h"
#include "table/QuickInGameChatPopup.h"
#include "table/TableManager.h"
#include "ui/popups/GameMessage.h"

namespace krvo {

namespace {

void Toast(const char* key) {
    if (GameMessage* toasts = GameMessage::Instance()) {
        toasts->AddMessage(LanguageManager::Get(key));
    }
}

void ShowButton(engine::Button* button, bool shown) {
    if (button != nullptr) {
        button->Object().SetActive(shown);
    }
}

bool Offers(const PlayerActiveMessage& message, PlayerActionType action) {
    return std::find(message.AvailablePlayerActions.begin(), message.AvailablePlayerActions.end(),
                     action) != message.AvailablePlayerActions.end();
}

}  // namespace

void InGameControl::SetParts(const Parts& parts) {
    _takeButton = parts.takeButton;
    _passButton = parts.passButton;
    _takePassPanel = parts.takePassPanel;
    _sortGroupButton = parts.sortGroupButton;
    _downButton = parts.downButton;
    _exitButton = parts.exitButton;
    _exitStatus = parts.exitStatus;
    _chatButton = parts.chatButton;
    _quickChatButton = parts.quickChatButton;
}

bool InGameControl::Shown(const engine::SceneObject* object) {
    return object != nullptr && object->ActiveSelf();
}

bool InGameControl::IsPanelShown() const {
    return Shown(_takePassPanel.Get());
}

bool InGameControl::IsExitStatusShown() const {
    return Shown(_exitStatus.Get());
}

// The sort button waits for the card manager's signal and the panel for the player's turn. The
// exit mark instead copies the table's current flag, so a wish to leave registered earlier still
// shows.
void InGameControl::OnInit() {
    BaseView::OnInit();
    if (engine::SceneObject* panel = _takePassPanel.Get()) {
        panel->SetActive(false);
    }
    ShowButton(_passButton.Get(), false);
    if (engine::SceneObject* status = _exitStatus.Get()) {
        status->SetActive(TableManager::Instance().IsSelectOutTable);
    }
    ShowButton(_sortGroupButton.Get(), false);
}

void InGameControl::OnAddEvent() {
    BaseView::OnAddEvent();
    GameManager& game = GameManager::Instance();
    const engine::Ref<InGameControl> self(this);
    _subscriptions.Add(game.RoundStartHandler.Subscribe([self](const RoundStartMessage&) {
        if (InGameControl* bar = self.Get()) {
            // The first sort click of a new round groups the cards again, whatever the last round
            // ended on.
            bar->_sortStraight = false;
        }
    }));
    _subscriptions.Add(game.RoundEndHandler.Subscribe([self](const RoundEndMessage&) {
        if (InGameControl* bar = self.Get()) {
            ShowButton(bar->_sortGroupButton.Get(), false);
            bar->StopAutoPass();
        }
    }));
    _subscriptions.Add(game.PlayerActiveHandler.Subscribe([self](const PlayerActiveMessage& m) {
        if (InGameControl* bar = self.Get()) {
            bar->OnTurn(m);
        }
    }));
    _subscriptions.Add(game.PlayerActionHandler.Subscribe([self](const PlayerActionMessage&) {
        if (InGameControl* bar = self.Get()) {
            bar->OnPlay();
        }
    }));
    _subscriptions.Add(TableManager::Instance().StatusOutTableHandler.Subscribe([self](bool out) {
        InGameControl* bar = self.Get();
        if (bar == nullptr) {
            return;
        }
        if (engine::SceneObject* status = bar->_exitStatus.Get()) {
            status->SetActive(out);
        }
        // The toast tells what the server registered, not what was asked.
        if (bar->_awaitingExitAnswer) {
            // Cleared by the first answer, so a later status change that no click asked for moves
            // the mark without a toast.
            bar->_awaitingExitAnswer = false;
            Toast(out ? "INGAME_REGISTER_OUT_TABLE" : "INGAME_CANCEL_REGISTER_OUT_TABLE");
        }
    }));
    // Looked up once: a card manager that appears later is not subscribed to, so it must exist
    // before this runs.
    if (CardManager* cards = CardManager::Instance()) {
        _subscriptions.Add(
            cards->SelectedCardHandler.Subscribe([self](const std::vector<std::string>& names) {
                // Until the player's first turn there is no hand-type object and selections are
                // ignored here; OnTurn reads the current selection when it makes one.
                if (InGameControl* bar = self.Get(); bar != nullptr && bar->_certifi) {
                    bar->_certifi->SetCheckHandType(names);
                }
            }));
        _subscriptions.Add(cards->ShowSortButtonHandler.Subscribe([self] {
            if (InGameControl* bar = self.Get()) {
                ShowButton(bar->_sortGroupButton.Get(), !TableManager::Instance().IsSpectator);
            }
        }));
    }
    // The outer lambda uses this only while OnAddEvent runs; the stored click handler keeps just
    // the Ref and the member pointer.
    const auto click = [this, self](engine::Button* button, void (InGameControl::*action)()) {
        if (button != nullptr) {
            _subscriptions.Add(button->OnClick.Subscribe([self, action] {
                if (InGameControl* bar = self.Get()) {
                    (bar->*action)();
                }
            }));
        }
    };
    click(_takeButton.Get(), &InGameControl::OnClickTake);
    click(_passButton.Get(), &InGameControl::OnClickPass);
    click(_sortGroupButton.Get(), &InGameControl::OnClickSort);
    click(_downButton.Get(), &InGameControl::OnClickDown);
    click(_exitButton.Get(), &InGameControl::OnClickExit);
    click(_chatButton.Get(), &InGameControl::OnClickChat);
    click(_quickChatButton.Get(), &InGameControl::OnClickQuickChat);
}

void InGameControl::OnClickChat() {
    InGameChatPopup::ShowPopup();
}

void InGameControl::OnClickQuickChat() {
    QuickInGameChatPopup::ShowPopup();
}

void InGameControl::OnTurn(const PlayerActiveMessage& message) {
    GameManager& game = GameManager::Instance();
    if (!game.IsMyTurn() || TableManager::Instance().IsSpectator) {
        return;
    }
    if (engine::SceneObject* panel = _takePassPanel.Get()) {
        panel->SetActive(true);
    }
    // Renewed for the turn, then given the cards already selected, so a selection made before the
    // turn counts without being touched again.
    _certifi = game.GetCertificateHandType();
    CardManager* cards = CardManager::Instance();
    if (cards != nullptr) {
        _certifi->SetCheckHandType(cards->CardSelects().value_or(std::vector<std::string>{}));
    }
    const bool canPass = Offers(message, PlayerActionType::Pass);
    ShowButton(_takeButton.Get(), Offers(message, PlayerActionType::Take));
    ShowButton(_passButton.Get(), canPass);
    // Where passing is not offered no automatic pass may start, whatever the hand holds.
    if (!canPass) {
        return;
    }
    const std::vector<std::string> hand =
        cards != nullptr ? cards->SouthCards().value_or(std::vector<std::string>{})
                         : std::vector<std::string>{};
    // A suggestion means the hand can beat the last play, so the player decides. With none, the
    // take button goes and a pass follows after a random 2 to 4 s, unless the player passes
    // sooner.
    const VaildCard beating(hand, game.LastHandCardType(), game.LastActionCards());
    if (!beating.SuggestCardRaws().empty()) {
        return;
    }
    ShowButton(_takeButton.Get(), false);
    StopAutoPass();
    _autoPassRoutine = StartRoutine(AutoPass(engine::Random::Range(AUTO_PASS_MIN, AUTO_PASS_MAX)));
}

engine::Routine InGameControl::AutoPass(float delay) {
    co_await engine::Wait::Seconds(delay);
    // The turn may have ended during the wait. The pass button lies inside the panel, so once the
    // panel is hidden the button is inactive in the hierarchy and nothing is sent.
    const engine::Button* pass = _passButton.Get();
    if (pass != nullptr && pass->Object().ActiveInHierarchy()) {
        OnClickPass();
    }
}

void InGameControl::StopAutoPass() {
    if (_autoPassRoutine.IsRunning()) {
        StopRoutine(_autoPassRoutine);
    }
    _autoPassRoutine = {};
}

// Acts only while it is this player's turn, so a play at other times leaves the panel and a
// pending pass alone.
void InGameControl::OnPlay() {
    if (!GameManager::Instance().IsMyTurn()) {
        return;
    }
    if (engine::SceneObject* panel = _takePassPanel.Get()) {
        panel->SetActive(false);
    }
    StopAutoPass();
}

void InGameControl::HidePanel() {
    if (engine::SceneObject* panel = _takePassPanel.Get()) {
        panel->SetActive(false);
    }
}

void InGameControl::OnClickTake() {
    // Before the first turn there is nothing to check against, which counts as a wrong hand. A
    // refusal leaves the panel open, so the player can select again.
    if (!_certifi || !_certifi->IsOke()) {
        Toast("INGAME_NOT_AVAILABLE_TAKE");
        KRVO_GameSound::Play(KRVL_GameSoundId::Wrong);
        return;
    }
    HidePanel();
    GameManager::Instance().TakeAction(PlayerActionType::Take, &*_certifi);
}

void InGameControl::OnClickPass() {
    // Hidden before the action is sent, which also keeps a waiting automatic pass from sending a
    // second one.
    HidePanel();
    GameManager::Instance().TakeAction(PlayerActionType::Pass);
}

void InGameControl::OnClickSort() {
    if (CardManager* cards = CardManager::Instance()) {
        // The flag holds the order for the coming click: false groups, true sorts straights. It
        // flips after each click, even without a card manager.
        if (_sortStraight) {
            cards->SortStraightCard();
        } else {
            cards->SortGroupCard();
        }
    }
    _sortStraight = !_sortStraight;
}

void InGameControl::OnClickDown() {
    if (CardManager* cards = CardManager::Instance()) {
        cards->UnSelectCards();
    }
}

void InGameControl::OnClickExit() {
    TableManager& table = TableManager::Instance();
    if (table.IsSpectator) {
        table.LeaveSpectator();
        table.ForceLeaveInClient();
        return;
    }
    // Set before the call, so an answer that arrives while Leave is still running gets its toast
    // too. A spectator has returned by now and waits for no answer.
    _awaitingExitAnswer = true;
    table.Leave();
}

}  // namespace krvo
