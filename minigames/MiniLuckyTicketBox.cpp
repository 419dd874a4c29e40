/*
 * Runs a sliding side panel and an endless routine that claims tickets while the auto toggle is
 * on. The toggle holds the mode; the open button changes it after a confirmation, and AutoTickets
 * reads it on each pass. A pass requests a ticket, claims it by id and sleeps until _waiting is
 * cleared, either by OnClaimed or by the shared failure handler. OnClaimed shows the result
 * through ShowTicket, and _currentLuckyTicket holds the copy on display until RemoveTicket lets it
 * go. The user data of the service decides between the shop and the claiming.
 */
#include "minigames/MiniLuckyTicketBox.h"

#include <string>

#include "foundation/LanguageManager.h"
#include "foundation/StorageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/tween/Tweens.h"
#include "ui/popups/ConfirmPopup.h"

namespace krvo {

void MiniLuckyTicketBox::SetParts(const Parts& parts) {
    _baseluckyTicket = parts.baseluckyTicket;
    _showPlace = parts.showPlace;
    _hidePlace = parts.hidePlace;
    _shopObject = parts.shopObject;
    _openButton = parts.openButton;
    _openMiniButton = parts.openMiniButton;
    _closeMiniButton = parts.closeMiniButton;
    _root = parts.root;
    _showMiniPlace = parts.showMiniPlace;
    _hideMiniPlace = parts.hideMiniPlace;
    _luckyTicketWinnerBox = parts.luckyTicketWinnerBox;
    _ticketValueBox = parts.ticketValueBox;
    _autoToggle = parts.autoToggle;
}

// The toggle is the one place the mode is stored, so flipping it directly and calling SetAutoMode
// come to the same. Without a toggle the mode is off.
bool MiniLuckyTicketBox::AutoMode() const {
    engine::Toggle* toggle = _autoToggle.Get();
    return toggle != nullptr && toggle->IsOn();
}

void MiniLuckyTicketBox::OnCreate() {
    BaseComponent::OnCreate();
    if (LuckyTicket* base = _baseluckyTicket.Get()) {
        base->Object().SetActive(false);
    }
    if (LuckyTicketWinnerBox* winner = _luckyTicketWinnerBox.Get()) {
        winner->Object().SetActive(false);
    }
    SetShop(false);
    // The mode is not kept between runs: the panel starts with it off, so no ticket is spent until
    // the player turns it on.
    SetAutoMode(false);
}

void MiniLuckyTicketBox::OnInit() {
    BaseComponent::OnInit();
    StartRoutine(AutoTickets());
    StartRoutine(PlaceOnNextFrame());
}

void MiniLuckyTicketBox::OnAddEvent() {
    BaseComponent::OnAddEvent();
    LuckyTicketService& service = LuckyTicketService::Instance();
    // The handlers below capture this directly, so _subscriptions must drop them before the panel
    // goes.
    _subscriptions.Add(service.OnUpdateLuckyTicketUserHandler.Subscribe(
        [this](const LuckyTicketService::LuckyTicketUser&) { UpdateCount(); }));
    _subscriptions.Add(service.OnBuyTicketCompletedHandler.Subscribe([this] {
        const auto& user = LuckyTicketService::Instance().LuckyTicketUserData;
        // A purchase that leaves at least one ticket closes the shop, and so does missing user
        // data. If the count is still 0, the shop is shown.
        SetShop(user && user->numberTickets <= 0);
    }));
    if (engine::Button* open = _openButton.Get()) {
        _subscriptions.Add(open->OnClick.Subscribe([this] { OnClickOpenButton(); }));
    }
    if (engine::Button* openMini = _openMiniButton.Get()) {
        _subscriptions.Add(openMini->OnClick.Subscribe([this] { OnClickOpenMiniButton(); }));
    }
    if (engine::Button* closeMini = _closeMiniButton.Get()) {
        _subscriptions.Add(closeMini->OnClick.Subscribe([this] { OnClickCloseMiniButton(); }));
    }
}

void MiniLuckyTicketBox::OnInitAfterEvent() {
    BaseComponent::OnInitAfterEvent();
    // Data already held is used as it is. Otherwise UpdateCount below shows 0 until the update
    // handler brings the real count.
    if (!LuckyTicketService::Instance().LuckyTicketUserData) {
        LuckyTicketService::Instance().GetLuckyTicketUser({}, {});
    }
    UpdateCount();
}

engine::Routine MiniLuckyTicketBox::PlaceOnNextFrame() {
    co_await engine::Wait::Frame();
    engine::Transform* root = _root.Get();
    engine::Transform* hide = _hideMiniPlace.Get();
    if (root != nullptr && hide != nullptr) {
        // The panel jumps to the closed place first, so a panel saved as open slides in from
        // there. Copying the local position works because the template puts both under the same
        // parent.
        root->SetLocalPosition(hide->LocalPosition());
    }
    // With no saved choice the panel opens.
    _isOpen = StorageManager::LoadBool(OPEN_KEY, true);
    DrawButtons();
}

// Brings the buttons and the panel in line with _isOpen, so callers set the flag first. One of the
// two buttons is active at a time, and they are switched even if the root or its place is missing.
void MiniLuckyTicketBox::DrawButtons() {
    if (engine::Button* openMini = _openMiniButton.Get()) {
        openMini->Object().SetActive(!_isOpen);
    }
    if (engine::Button* closeMini = _closeMiniButton.Get()) {
        closeMini->Object().SetActive(_isOpen);
    }
    engine::Transform* root = _root.Get();
    engine::Transform* place = _isOpen ? _showMiniPlace.Get() : _hideMiniPlace.Get();
    if (root == nullptr || place == nullptr) {
        return;
    }
    // Quick clicks can start a new slide before the last one ends; the old one is stopped so that
    // it does not pull the panel back.
    engine::Tweens::Kill(root);
    root->Object().SetParent(&place->Object(), true);
    engine::Tweens::Move(*root, place->Position(), SLIDE_TIME);
}

void MiniLuckyTicketBox::OnClickOpenMiniButton() {
    _isOpen = true;
    DrawButtons();
    StorageManager::Save(OPEN_KEY, _isOpen);
}

void MiniLuckyTicketBox::OnClickCloseMiniButton() {
    _isOpen = false;
    DrawButtons();
    StorageManager::Save(OPEN_KEY, _isOpen);
    // The shop's own visible state would outlast the closing, so it is switched off here and does
    // not reappear when the panel opens again.
    SetShop(false);
}

void MiniLuckyTicketBox::OnClickOpenButton() {
    // Marked open without moving the panel: the button sits on the panel itself.
    _isOpen = true;
    const auto& user = LuckyTicketService::Instance().LuckyTicketUserData;
    if (!user) {
        return;
    }
    if (user->numberTickets <= 0) {
        engine::SceneObject* shop = _shopObject.Get();
        // Without tickets the button works as a switch for the shop: a second click hides it
        // again.
        SetShop(shop != nullptr && !shop->ActiveSelf());
        return;
    }
    SetShop(false);
    engine::Ref<MiniLuckyTicketBox> self(this);
    // The mode is read once, so the answer does what the popup's text offered, even if the toggle
    // changes while the popup is open. With the mode off, stopping is false and a yes sets it on.
    const bool stopping = AutoMode();
    const char* title =
        stopping ? "lucky_ticket_mini_stop_ticket_title" : "lucky_ticket_mini_use_ticket_title";
    const char* content =
        stopping ? "lucky_ticket_mini_stop_ticket_content" : "lucky_ticket_mini_use_ticket_content";
    ConfirmPopup::ShowPopup(LanguageManager::Get(title), LanguageManager::Get(content),
                            [self, stopping](bool yes) {
                                if (MiniLuckyTicketBox* alive = self.Get(); alive && yes) {
                                    alive->SetAutoMode(!stopping);
                                }
                            });
}

void MiniLuckyTicketBox::SetAutoMode(bool on) {
    if (engine::Toggle* toggle = _autoToggle.Get()) {
        toggle->SetIsOn(on);
    }
}

void MiniLuckyTicketBox::SetShop(bool visible) {
    if (engine::SceneObject* shop = _shopObject.Get()) {
        shop->SetActive(visible);
    }
}

void MiniLuckyTicketBox::UpdateCount() {
    const auto& user = LuckyTicketService::Instance().LuckyTicketUserData;
    if (ValueBox* count = _ticketValueBox.Get()) {
        // The slide time also serves as the duration given to the count's update.
        count->UpdateValue(user ? user->numberTickets : 0, SLIDE_TIME);
    }
}

// With the mode off, a pass takes 1 + 0.5 seconds and clears the ticket on display. With it on, a
// pass waits 1 second, makes the two requests and rests 0.5 seconds after their end, so requests
// of two passes do not overlap.
engine::Routine MiniLuckyTicketBox::AutoTickets() {
    LuckyTicketService& service = LuckyTicketService::Instance();
    while (true) {
        co_await engine::Wait::Seconds(PASS_WAIT);
        if (!AutoMode()) {
            co_await engine::Wait::Seconds(STEP_WAIT);
            RemoveTicket();
            continue;
        }
        // With the mode on but no ticket left, the ticket on display stays and the count is looked
        // at again a second later.
        if (!service.LuckyTicketUserData || service.LuckyTicketUserData->numberTickets <= 0) {
            continue;
        }
        // Every way out of the two requests ends the wait, so a failure costs one pass.
        _waiting = true;
        engine::Ref<MiniLuckyTicketBox> self(this);
        // Both requests share this handler. It holds a Ref because an answer may come after the
        // panel is gone.
        auto failed = [self](const std::string& code) {
            engine::Log::Warning("MiniLuckyTicketBox: the automatic claim stopped: " + code);
            if (MiniLuckyTicketBox* alive = self.Get()) {
                alive->_waiting = false;
            }
        };
        // The flag is set before this call on purpose. An answer delivered within the call would
        // clear it, and setting it afterwards would leave the wait below without an end.
        service.GetTicket(
            [self, failed](const std::optional<LuckyTicketService::LuckyTicket>& ticket) {
                if (!ticket || ticket->used) {
                    failed("no unused ticket");
                    return;
                }
                // The id is copied because the claim's answer comes later and needs it to find the
                // held ticket.
                const std::string id = ticket->id;
                LuckyTicketService::Instance().ClaimTicket(
                    id,
                    [self, id](const LuckyTicketService::LuckyClaimResult& result) {
                        if (MiniLuckyTicketBox* alive = self.Get()) {
                            alive->OnClaimed(result, id);
                        }
                    },
                    failed);
            },
            failed);
        co_await engine::Wait::Until([this] { return !_waiting; });
        co_await engine::Wait::Seconds(STEP_WAIT);
    }
}

void MiniLuckyTicketBox::OnClaimed(const LuckyTicketService::LuckyClaimResult& result,
                                   const std::string& ticketId) {
    if (result.winRank != LuckyTicketService::NO_WIN) {
        if (LuckyTicketWinnerBox* winner = _luckyTicketWinnerBox.Get()) {
            winner->Object().SetActive(true);
            // The winner box keeps this callback for later, so it refers to the box by Ref and
            // does nothing if the box is gone.
            engine::Ref<LuckyTicketWinnerBox> box(winner);
            winner->SetData(result, [box] {
                if (LuckyTicketWinnerBox* alive = box.Get()) {
                    alive->Object().SetActive(false);
                }
            });
        }
    }
    // The held ticket is the claimed one, marked used; its claim carries its numbers too.
    const auto& held = LuckyTicketService::Instance().LuckyTicketData;
    LuckyTicketService::LuckyTicket ticket;
    if (held && held->id == ticketId) {
        ticket = *held;
    } else {
        // If the service holds another ticket or none, a bare one is built, and the claim result
        // fills in the rest below.
        ticket.id = ticketId;
        ticket.used = true;
    }
    // The claim result has the last word on numbers, rank and win, whichever way the ticket was
    // obtained.
    ticket.ticketNumbers = result.ticketNumbers;
    ticket.winRank = result.winRank;
    ticket.chip = result.chipWin;
    ShowTicket(ticket);
    const auto& user = LuckyTicketService::Instance().LuckyTicketUserData;
    if (user && user->numberTickets <= 0) {
        // Switching off does not clear the ticket at once. The routine still waits 0.5, 1 and 0.5
        // seconds, so the last ticket stays for about two seconds before it shrinks.
        SetAutoMode(false);
    }
    // Cleared last, so the routine goes on after the ticket is shown and the mode is settled.
    _waiting = false;
}

void MiniLuckyTicketBox::ShowTicket(const LuckyTicketService::LuckyTicket& ticket) {
    // The old ticket goes first, even if the new one cannot be built; it shrinks while the new one
    // slides in.
    RemoveTicket();
    LuckyTicket* base = _baseluckyTicket.Get();
    engine::Transform* show = _showPlace.Get();
    engine::Transform* hide = _hidePlace.Get();
    if (base == nullptr || show == nullptr || hide == nullptr || !base->Object().SourceTemplate()) {
        engine::Log::Error("MiniLuckyTicketBox: the ticket template or its places are missing");
        return;
    }
    engine::SceneObject& copy =
        engine::Instantiate(*base->Object().SourceTemplate(), &show->Object(), false);
    LuckyTicket* shown = copy.GetComponent<LuckyTicket>();
    if (shown == nullptr) {
        engine::Destroy(copy);
        return;
    }
    // The copy is switched on explicitly, whatever state the template leaves it in.
    copy.SetActive(true);
    shown->SetData(ticket);
    engine::Transform& t = copy.GetTransform();
    // The copy is a child of the show place but starts at the hide place, which gives the slide
    // its path.
    t.SetPosition(hide->Position());
    t.SetLocalScale({1, 1, 1});
    engine::Tweens::Move(t, show->Position(), SLIDE_TIME);
    _currentLuckyTicket = shown;
}

void MiniLuckyTicketBox::RemoveTicket() {
    LuckyTicket* shown = _currentLuckyTicket.Get();
    // Forgotten before the shrink begins, so another call during that half second does not treat
    // the same ticket again.
    _currentLuckyTicket = nullptr;
    if (shown == nullptr) {
        return;
    }
    engine::Transform& t = shown->GetTransform();
    // The ticket may still be sliding in; that move is stopped before it is shrunk.
    engine::Tweens::Kill(&t);
    if (engine::Transform* hide = _hidePlace.Get()) {
        shown->Object().SetParent(&hide->Object(), true);
    }
    engine::Tweens::Scale(t, 0.0f, SLIDE_TIME);
    // The delay matches the shrink, so the object lives until its scale has reached zero.
    engine::Destroy(shown->Object(), SLIDE_TIME);
}

}  // namespace krvo
