/*
 * Fills one account list from three kinds of request: a load in a chosen order, a search by id and
 * a search by name. Each button handler turns the loading mark on, sends its request, and leaves
 * the rest to the reply, which turns the mark off and replaces the list or reports an error. The
 * replies hold a Ref to the view and do nothing, not even report an error, once it is gone.
 */
#include "admin/BO_AccountView.h"

#include "admin/BO_AdminService.h"
#include "admin/BO_ListAccountBox.h"
#include "admin/BO_MessagePopup.h"
#include "admin/BO_Parse.h"

namespace krvo {

void BO_AccountView::SetParts(const Parts& parts) {
    _loadingObject = parts.loading;
    _listAccountBox = parts.list;
    _refreshButton = parts.refresh;
    _sortGemButton = parts.sortGem;
    _sortChipButton = parts.sortChip;
    _sortPurchaseButton = parts.sortPurchase;
    _nameInputField = parts.name;
    _seachNameButton = parts.searchName;
    _idInputField = parts.id;
    _seachIdButton = parts.searchId;
    SetLoading(false);
}

void BO_AccountView::OnInit() {
    // SetParts does the same, so the mark ends up hidden whichever of the two runs first.
    SetLoading(false);
}

void BO_AccountView::OnAddEvent() {
    // The buttons are looked up once, here, so one that SetParts has not supplied by now stays
    // without a handler.
    const auto bind = [this](const engine::Ref<engine::Button>& button, auto action) {
        if (engine::Button* live = button.Get()) {
            _subscriptions.Add(live->OnClick.Subscribe(action));
        }
    };
    // Refresh asks for the date order, which also makes it the way back from the other three
    // sorts.
    bind(_refreshButton, [this] { Load(DATE); });
    bind(_sortChipButton, [this] { Load(CHIP); });
    bind(_sortGemButton, [this] { Load(GEM); });
    bind(_sortPurchaseButton, [this] { Load(PURCHASE); });
    bind(_seachIdButton, [this] { SearchId(); });
    bind(_seachNameButton, [this] { SearchName(); });
}

void BO_AccountView::SetLoading(bool on) {
    if (engine::SceneObject* loading = _loadingObject.Get()) {
        loading->SetActive(on);
    }
}

// Takes the vector by value because the replies arrive as const references: the copy is made at
// the call, and the list box is then given it by move.
void BO_AccountView::ShowList(std::vector<Account> accounts) {
    if (BO_ListAccountBox* list = _listAccountBox.Get()) {
        list->SetData(std::move(accounts));
    }
}

void BO_AccountView::Load(const std::string& type) {
    SetLoading(true);
    engine::Ref<BO_AccountView> self(this);
    BO_AdminService::Instance().GetNewsUser(
        type,
        [self](const std::vector<Account>& accounts) {
            if (BO_AccountView* view = self.Get()) {
                view->SetLoading(false);
                view->ShowList(accounts);
            }
        },
        [self](const std::string& /*error*/) {
            if (BO_AccountView* view = self.Get()) {
                view->SetLoading(false);
                // The backend's error text is dropped here in favour of a fixed message, whereas
                // the two searches show it.
                BO_MessagePopup::ShowPopup("Lỗi", "Load accounts lỗi", {}, 0.3f);
            }
        });
}

void BO_AccountView::SearchId() {
    engine::InputField* field = _idInputField.Get();
    if (field == nullptr) {
        return;
    }
    const std::string id = BO_Parse::Trim(field->GetText());
    // The trimmed text is written back so the field shows exactly what is searched for.
    field->SetText(id);
    // An id of 3 or less in length ends the search without a message, and 4 is the shortest that
    // is sent. Measuring after the trim keeps surrounding blanks from counting. Returning before
    // SetLoading matters, because no reply would come to turn the mark off.
    if (BO_Parse::Length(id) <= 3) {
        return;
    }
    SetLoading(true);
    engine::Ref<BO_AccountView> self(this);
    BO_AdminService::Instance().GetAccount(
        id,
        [self](const Account& account) {
            if (BO_AccountView* view = self.Get()) {
                view->SetLoading(false);
                // The single account is wrapped in a list of one, so a hit replaces the previous
                // rows just as the other requests do.
                view->ShowList({account});
            }
        },
        [self](const std::string& error) {
            if (BO_AccountView* view = self.Get()) {
                view->SetLoading(false);
                BO_MessagePopup::ShowPopup("Lỗi", error, {}, 0.3f);
            }
        });
}

void BO_AccountView::SearchName() {
    engine::InputField* field = _nameInputField.Get();
    if (field == nullptr) {
        return;
    }
    const std::string name = BO_Parse::Trim(field->GetText());
    field->SetText(name);
    // Unlike the id search there is no minimum length beyond one character: "a" is sent, while a
    // field of blanks trims to nothing and stops here.
    if (name.empty()) {
        return;
    }
    SetLoading(true);
    engine::Ref<BO_AccountView> self(this);
    BO_AdminService::Instance().SearchName(
        name,
        [self](const std::vector<Account>& accounts) {
            if (BO_AccountView* view = self.Get()) {
                view->SetLoading(false);
                view->ShowList(accounts);
            }
        },
        [self](const std::string& error) {
            if (BO_AccountView* view = self.Get()) {
                view->SetLoading(false);
                BO_MessagePopup::ShowPopup("Lỗi", error, {}, 0.3f);
            }
        });
}

}  // namespace krvo
