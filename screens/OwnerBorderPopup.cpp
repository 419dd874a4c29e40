/*
 * Shows the owned avatar borders as a grid, lets the player choose one and equips the choice on
 * closing. OnShow and the pager both go through LoadPage, which empties the grid, asks
 * BorderService for a page and hands an answer that is still current to ShowPage, which clones one
 * row per border. A tap reaches OnSelect, which moves the mark and the preview but sends nothing.
 * _selected carries the choice from there to OnHide, so code that destroys rows must reset it too.
 */
#include "screens/OwnerBorderPopup.h"

#include <algorithm>
#include <string>

#include "backend/AccountManager.h"
#include "foundation/EngineUtils.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/AvatarOwnerPopup.h"
#include "screens/SocialLinks.h"
#include "ui/popups/PopupController.h"

namespace krvo {
namespace {

// Distance between the centres of neighbouring cells, the same across and down. The item template
// is 88 wide and high, which leaves a gap of 8.
constexpr float CELL = 96.0f;

}  // namespace

// Sorts the two sides first, so turning the device does not change the page size. 1024 x 768 gives
// 24, as 1024 is within 1.5 * 768 = 1152; 1920 x 1080 gives 18, as 1.5 * 1080 = 1620 is less than
// 1920. A short side of zero gives 18 as well.
int32_t OwnerBorderPopup::LIMIT() {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const float longSide = std::max(w, h);
    const float shortSide = std::min(w, h);
    return shortSide > 0 && longSide <= 1.5f * shortSide ? TABLET_LIMIT : PHONE_LIMIT;
}

void OwnerBorderPopup::ShowPopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(NAME_POPUP), {}, PopupController::DEFAULT_DELAY);
    }
}

void OwnerBorderPopup::SetParts(const Parts& parts) {
    _paginationBox = parts.pagination;
    _baseAvatarBorderStoreItem = parts.baseItem;
    _storeButton = parts.store;
    _avatarButton = parts.avatar;
    _loginObject = parts.loading;
    _avatarBox = parts.avatarBox;
    _borderBox = parts.preview;
}

void OwnerBorderPopup::OnConfigure() {
    BasePopup::OnConfigure();
    if (AvatarOwnerBorderStoreItem* base = _baseAvatarBorderStoreItem.Get()) {
        base->Object().SetActive(false);
    }
}

void OwnerBorderPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    if (engine::SceneObject* loading = _loginObject.Get()) {
        loading->SetActive(false);
    }
    const Account& me = AccountManager::Instance().MyAccount;
    if (BorderBox* preview = _borderBox.Get()) {
        preview->UpdateData(me.borderId);
    }
    if (AvatarBox* avatar = _avatarBox.Get()) {
        avatar->UpdateData(me);
    }
    LoadPage(0);
}

void OwnerBorderPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (PaginationBox* pager = _paginationBox.Get()) {
        _subscriptions.Add(
            pager->OnUpdatePageHandler.Subscribe([this](int32_t page) { LoadPage(page); }));
    }
    if (engine::Button* store = _storeButton.Get()) {
        // Captures nothing, so the call to GotoStore does not depend on this popup once
        // HideAnyPopup has run.
        _subscriptions.Add(store->OnClick.Subscribe([] {
            if (PopupController* controller = PopupController::Instance()) {
                controller->HideAnyPopup();
            }
            SocialLinks::GotoStore();
        }));
    }
    if (engine::Button* avatar = _avatarButton.Get()) {
        _subscriptions.Add(avatar->OnClick.Subscribe([] { AvatarOwnerPopup::ShowPopup(); }));
    }
}

void OwnerBorderPopup::OnHide() {
    BasePopup::OnHide();
    // Equipped once, as the popup closes, with whatever row is then chosen.
    if (AvatarOwnerBorderStoreItem* selected = _selected.Get()) {
        // Also sent when the chosen row is the border already worn; with no row chosen nothing is
        // sent. Both callbacks are empty, so the outcome is not reported here.
        BorderService::Instance().EquipUserBorder(selected->OwnerBorderData().borderId, {}, {});
    }
    _selected = nullptr;
}

void OwnerBorderPopup::ClearRows() {
    for (auto& row : _ownerBorder) {
        if (AvatarOwnerBorderStoreItem* item = row.Get()) {
            engine::Destroy(item->Object());
        }
    }
    _ownerBorder.clear();
    // A choice made on another page is dropped with its row.
    _selected = nullptr;
}

void OwnerBorderPopup::LoadPage(int32_t page) {
    // Emptied at the request, not at the answer: ShowPage only appends, and a failed load leaves
    // the grid empty.
    ClearRows();
    if (engine::SceneObject* loading = _loginObject.Get()) {
        loading->SetActive(true);
    }
    // If requests 4 and 5 are both under way and 4 answers last, _request is 5 and current() gives
    // null, so the late page is ignored. An answer after the popup is gone or hidden is dropped
    // the same way, on success and on failure.
    const uint64_t request = ++_request;
    engine::Ref<OwnerBorderPopup> self(this);
    auto current = [self, request]() -> OwnerBorderPopup* {
        OwnerBorderPopup* popup = self.Get();
        return popup != nullptr && !popup->IsHidden() && popup->_request == request ? popup
                                                                                    : nullptr;
    };
    BorderService::Instance().GetOwnerBorders(
        page, LIMIT(),
        [current, page](const BorderService::OwnerBorderPage& result) {
            if (OwnerBorderPopup* popup = current()) {
                popup->ShowPage(page, result);
            }
        },
        [current](const std::string&) {
            if (OwnerBorderPopup* popup = current()) {
                if (engine::SceneObject* loading = popup->_loginObject.Get()) {
                    loading->SetActive(false);
                }
            }
        });
}

void OwnerBorderPopup::ShowPage(int32_t page, const BorderService::OwnerBorderPage& result) {
    if (engine::SceneObject* loading = _loginObject.Get()) {
        loading->SetActive(false);
    }
    if (PaginationBox* pager = _paginationBox.Get()) {
        pager->SetData(page, result.total, LIMIT());
    }
    AvatarOwnerBorderStoreItem* base = _baseAvatarBorderStoreItem.Get();
    if (base == nullptr) {
        return;
    }
    const std::string& worn = AccountManager::Instance().MyAccount.borderId;
    int32_t index = 0;
    for (const auto& border : result.datas) {
        AvatarOwnerBorderStoreItem* item = EngineUtils::Clone(*base);
        item->Object().SetName(border.borderId);
        if (auto* rect = item->Object().GetComponent<engine::RectTransform>()) {
            const float column = static_cast<float>(index % COLUMNS);
            const float row = static_cast<float>(index / COLUMNS);
            // Centres the six columns on x = 0 and puts the first row one cell above the middle.
            // Index 7 is column 1, row 1: x = (1 - 2.5) * 96 = -144, y = 0. The fourth row of a
            // 24-item page lies at y = -192.
            rect->SetAnchoredPosition({(column - (COLUMNS - 1) / 2.0f) * CELL, (1 - row) * CELL});
        }
        item->SelectBorderHandler = [this](AvatarOwnerBorderStoreItem& tapped) {
            OnSelect(tapped);
        };
        if (border.borderId == worn) {
            item->SelectBorder();
            // The worn border counts as chosen without a tap, so the first tap on another row
            // clears its mark.
            _selected = item;
        } else {
            item->UnSelectBorder();
        }
        item->SetData(border);
        _ownerBorder.emplace_back(item);
        ++index;
    }
}

void OwnerBorderPopup::OnSelect(AvatarOwnerBorderStoreItem& item) {
    // Unmarking comes before marking: a second tap on the chosen row clears its mark and sets it
    // again, so it stays chosen.
    if (AvatarOwnerBorderStoreItem* previous = _selected.Get()) {
        previous->UnSelectBorder();
    }
    _selected = &item;
    item.SelectBorder();
    if (BorderBox* preview = _borderBox.Get()) {
        preview->UpdateData(item.OwnerBorderData().borderId);
    }
}

}  // namespace krvo
