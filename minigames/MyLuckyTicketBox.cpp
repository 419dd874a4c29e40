/*
 * Drives the ticket area from two sides: an endless routine, restarted on every activation, asks
 * the service for tickets, while service events refresh the count and deal with finished claims.
 * They meet in _currentLuckyTicket, which tells the routine whether a ticket is on show, and in
 * two waiting flags that pause it. The parts must be set before the view initializes; a part that
 * is null makes the steps that need it be skipped.
 */
#include "minigames/MyLuckyTicketBox.h"

#include <string>

#include "minigames/LuckyTicketWinnerPopup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/tween/Tweens.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void MyLuckyTicketBox::SetParts(const Parts& parts) {
    _loadingObject = parts.loadingObject;
    _hasDataObject = parts.hasDataObject;
    _noDataObject = parts.noDataObject;
    _noTicketObject = parts.noTicketObject;
    _luckyTicketValueBox = parts.luckyTicketValueBox;
    _hidePlace = parts.hidePlace;
    _showPlace = parts.showPlace;
    _baseLuckyTicket = parts.baseLuckyTicket;
    _autoOpen = parts.autoOpen;
}

void MyLuckyTicketBox::OnCreate() {
    BaseView::OnCreate();
    if (LuckyTicket* base = _baseLuckyTicket.Get()) {
        base->Object().SetActive(false);
    }
}

void MyLuckyTicketBox::OnInit() {
    BaseView::OnInit();
    // Draws what the service already holds, so the panel shows the right state before the answer
    // arrives.
    UpdateView();
    if (engine::SceneObject* loading = _loadingObject.Get()) {
        loading->SetActive(true);
    }
    // The answer may come after this view is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<MyLuckyTicketBox> self(this);
    LuckyTicketService::Instance().GetLuckyTicketUser(
        [self](const LuckyTicketService::LuckyTicketUser&) {
            if (MyLuckyTicketBox* alive = self.Get()) {
                if (engine::SceneObject* loading = alive->_loadingObject.Get()) {
                    loading->SetActive(false);
                }
            }
        },
        {});
}

void MyLuckyTicketBox::OnActive() {
    BaseView::OnActive();
    // Without the stop, a second activation would leave two loops taking tickets. The flags are
    // cleared because the stopped loop may have left them raised.
    StopRoutine(_routine);
    _waitingTicket = false;
    _waitingClaim = false;
    _routine = StartRoutine(AutoTickets());
}

void MyLuckyTicketBox::OnAddEvent() {
    BaseView::OnAddEvent();
    LuckyTicketService& service = LuckyTicketService::Instance();
    _subscriptions.Add(service.OnUpdateLuckyTicketUserHandler.Subscribe(
        [this](const LuckyTicketService::LuckyTicketUser&) { UpdateView(); }));
    _subscriptions.Add(service.OnClaimTicketCompletedHandler.Subscribe(
        [this](const LuckyTicketService::LuckyClaimResult& result) { OnClaimCompleted(result); }));
    _subscriptions.Add(service.OnClaimTicketFailedHandler.Subscribe([this] { OnClaimFailed(); }));
}

void MyLuckyTicketBox::UpdateView() {
    const auto& user = LuckyTicketService::Instance().LuckyTicketUserData;
    if (engine::SceneObject* has = _hasDataObject.Get()) {
        has->SetActive(user.has_value());
    }
    if (engine::SceneObject* none = _noDataObject.Get()) {
        none->SetActive(!user.has_value());
    }
    if (!user) {
        return;
    }
    if (ValueBox* count = _luckyTicketValueBox.Get()) {
        count->UpdateValue(user->numberTickets, SLIDE_TIME);
    }
    if (engine::SceneObject* noTicket = _noTicketObject.Get()) {
        noTicket->SetActive(user->numberTickets <= 0);
    }
}

bool MyLuckyTicketBox::PopupOpen() {
    PopupController* controller = PopupController::Instance();
    return controller != nullptr && controller->HasActivePopup();
}

engine::Routine MyLuckyTicketBox::AutoTickets() {
    LuckyTicketService& service = LuckyTicketService::Instance();
    while (true) {
        // Waiting at the top makes the continue below yield as well; otherwise the loop would spin
        // on the main thread while there is no user data.
        co_await engine::Wait::Seconds(PASS_WAIT);
        if (!service.LuckyTicketUserData) {
            continue;
        }
        if (!_currentLuckyTicket && service.LuckyTicketUserData->numberTickets > 0) {
            // Raised before the request, so that a callback running inside GetTicket can lower it;
            // raised afterwards, it could leave the wait below without an end.
            _waitingTicket = true;
            engine::Ref<MyLuckyTicketBox> self(this);
            service.GetTicket(
                [self](const std::optional<LuckyTicketService::LuckyTicket>& ticket) {
                    if (MyLuckyTicketBox* alive = self.Get()) {
                        alive->_waitingTicket = false;
                        alive->ShowTicket(ticket);
                    }
                },
                [self](const std::string& code) {
                    engine::Log::Warning("MyLuckyTicketBox: no ticket taken: " + code);
                    if (MyLuckyTicketBox* alive = self.Get()) {
                        alive->_waitingTicket = false;
                    }
                });
            co_await engine::Wait::Until([this] { return !_waitingTicket; });
        }
        // Read after the wait, so a ticket that has just arrived can be opened in the same pass.
        engine::Toggle* autoOpen = _autoOpen.Get();
        LuckyTicket* ticket = _currentLuckyTicket.Get();
        if (autoOpen != nullptr && autoOpen->IsOn() && !PopupOpen() && ticket != nullptr &&
            ticket->LuckyTicketData && !ticket->LuckyTicketData->used) {
            ticket->Open();
            _waitingClaim = true;
            // Three things end this wait: a failed claim lowers the flag, the service drops its
            // ticket, or that ticket becomes used.
            co_await engine::Wait::Until([this, &service] {
                return !_waitingClaim || !service.LuckyTicketData || service.LuckyTicketData->used;
            });
            _waitingClaim = false;
        }
    }
}

void MyLuckyTicketBox::ShowTicket(const std::optional<LuckyTicketService::LuckyTicket>& ticket) {
    // The old ticket goes even when the answer is empty or used, so a later pass finds none on
    // show and asks again while the count is above zero.
    RemoveTicket();
    if (!ticket || ticket->used) {
        return;
    }
    LuckyTicket* base = _baseLuckyTicket.Get();
    engine::Transform* show = _showPlace.Get();
    engine::Transform* hide = _hidePlace.Get();
    if (base == nullptr || show == nullptr || hide == nullptr || !base->Object().SourceTemplate()) {
        engine::Log::Error("MyLuckyTicketBox: the ticket template or its places are missing");
        return;
    }
    engine::SceneObject& copy =
        engine::Instantiate(*base->Object().SourceTemplate(), &show->Object(), true);
    LuckyTicket* shown = copy.GetComponent<LuckyTicket>();
    if (shown == nullptr) {
        engine::Destroy(copy);
        return;
    }
    shown->SetData(*ticket);
    engine::Transform& t = copy.GetTransform();
    // Starts at the hide place although its parent is the show place, then slides across in half a
    // second.
    t.SetPosition(hide->Position());
    t.SetLocalScale({1, 1, 1});
    engine::Tweens::Move(t, show->Position(), SLIDE_TIME);
    _currentLuckyTicket = shown;
}

void MyLuckyTicketBox::RemoveTicket() {
    LuckyTicket* shown = _currentLuckyTicket.Get();
    // Cleared before the slide out ends, so the routine may take the next ticket meanwhile and a
    // second call does nothing.
    _currentLuckyTicket = nullptr;
    engine::Transform* hide = _hidePlace.Get();
    if (shown == nullptr) {
        return;
    }
    engine::Transform& t = shown->GetTransform();
    if (hide != nullptr) {
        shown->Object().SetParent(&hide->Object(), true);
        // Stops a slide in that is still running, which would pull against the slide out.
        engine::Tweens::Kill(&t);
        engine::Tweens::Move(t, hide->Position(), SLIDE_TIME);
    }
    // Delayed by the slide's own length, so the ticket lives until it is out.
    engine::Destroy(shown->Object(), SLIDE_TIME);
}

void MyLuckyTicketBox::OnClaimCompleted(const LuckyTicketService::LuckyClaimResult& result) {
    if (result.winRank != LuckyTicketService::NO_WIN) {
        LuckyTicketWinnerPopup::ShowPopup(result);
    }
    RemoveTicket();
}

void MyLuckyTicketBox::OnClaimFailed() {
    _waitingClaim = false;
    // A ticket that is not completed stays on show after the failure.
    if (LuckyTicket* shown = _currentLuckyTicket.Get(); shown != nullptr && shown->IsCompleted()) {
        RemoveTicket();
    }
}

}  // namespace krvo
