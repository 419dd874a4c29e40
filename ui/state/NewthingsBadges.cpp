/*
 * Hides "new" markers according to the flags in NewthingsController. Both views refresh at init
 * and again when UpdateNewthingsHandler reports a type of theirs; a click on a NewthingsButton
 * also clears its flag. Refresh only deactivates the object, so a flag set again later does not
 * bring a hidden marker back.
 */
#include "ui/state/NewthingsBadges.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"

namespace krvo {

void NewthingsButton::OnInit() {
    BaseView::OnInit();
    Refresh();
}

void NewthingsButton::OnAddEvent() {
    BaseView::OnAddEvent();
    // The controller is shared and not tied to this view, so the handlers hold a Ref and test it
    // before use.
    engine::Ref<NewthingsButton> self(this);
    if (engine::Button* button = _button.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([self] {
            if (NewthingsButton* badge = self.Get()) {
                // Stores the flag before Refresh reads it, so the badge hides within the same
                // click.
                NewthingsController::Instance().SetView(badge->_newthingsType);
                badge->Refresh();
            }
        }));
    }
    _subscriptions.Add(NewthingsController::Instance().UpdateNewthingsHandler.Subscribe(
        [self](NewthingsType type, bool) {
            NewthingsButton* badge = self.Get();
            if (badge != nullptr && type == badge->_newthingsType) {
                badge->Refresh();
            }
        }));
}

void NewthingsButton::Refresh() {
    if (!NewthingsController::Instance().IsUnview(_newthingsType)) {
        Object().SetActive(false);
    }
}

void NewthingsGroup::OnInit() {
    BaseView::OnInit();
    Refresh();
}

void NewthingsGroup::OnAddEvent() {
    BaseView::OnAddEvent();
    engine::Ref<NewthingsGroup> self(this);
    _subscriptions.Add(NewthingsController::Instance().UpdateNewthingsHandler.Subscribe(
        [self](NewthingsType type, bool) {
            NewthingsGroup* group = self.Get();
            if (group != nullptr &&
                std::find(group->_newthingsTypes.begin(), group->_newthingsTypes.end(), type) !=
                    group->_newthingsTypes.end()) {
                group->Refresh();
            }
        }));
}

void NewthingsGroup::Refresh() {
    const NewthingsController& controller = NewthingsController::Instance();
    // With one type viewed and another still new the marker stays; an empty list gives false and
    // hides it.
    const bool anyNew = std::any_of(_newthingsTypes.begin(), _newthingsTypes.end(),
                                    [&](NewthingsType type) { return controller.IsUnview(type); });
    if (!anyNew) {
        Object().SetActive(false);
    }
}

}  // namespace krvo
