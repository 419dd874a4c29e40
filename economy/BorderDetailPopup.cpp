/*
 * Shows one store border in a popup and runs the buy and equip requests behind its buttons. OnShow
 * copies the record out of the opening arguments, and that shared copy is also the object
 * BorderService marks as owned during a buy. Which button or mark appears follows from the
 * record's isOwner and the account's borderId, so a finished request only has to redraw. Replies
 * come back through an engine::Ref that is tested first, as the popup may be gone by then.
 * SetParts has to come before OnAddEvent, which subscribes only to buttons already set.
 */
#include "economy/BorderDetailPopup.h"

#include <array>
#include <string>
#include <utility>

#include "backend/AccountManager.h"
#include "economy/BorderShopLinks.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Args.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/PopupController.h"

namespace krvo {
namespace {

// A reference that yields null is skipped, so a template may leave a part out.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* target = button.Get()) {
        target->Object().SetActive(shown);
    }
}

}  // namespace

BorderDetailPopup* BorderDetailPopup::ShowPopup(const BorderService::ShopBorder& borderShopData,
                                                Handler handler) {
    PopupController* controller = PopupController::Instance();
    if (controller == nullptr) {
        return nullptr;
    }
    engine::Args data;
    // OnShow reads both entries back with TryGet as ShopBorder and Handler, so a type changed here
    // must change there too.
    data.Set(DATA_KEY, borderShopData).Set(HANDLER_KEY, std::move(handler));
    return dynamic_cast<BorderDetailPopup*>(controller->ShowPopup(
        std::string(BORDER_DETAIL_POPUP), std::move(data), PopupController::DEFAULT_DELAY));
}

std::string_view BorderDetailPopup::TypeTitleKey(std::string_view borderType) {
    constexpr std::array<std::pair<std::string_view, std::string_view>, 5> TITLES{{
        {BorderService::NORMAL, "store_view_normal_title"},
        {BorderService::VIP, "store_view_vip_title"},
        {BorderService::EVENT, "store_view_event_title"},
        {BorderService::RARE, "store_view_rare_title"},
        {BorderService::SUPER_RARE, "store_view_super_rare_title"},
    }};
    // The match is exact and case-sensitive: "RARE" gives "store_view_rare_title", while "rare"
    // falls through to the empty key.
    for (const auto& [type, key] : TITLES) {
        if (type == borderType) {
            return key;
        }
    }
    return {};
}

void BorderDetailPopup::SetParts(const Parts& parts) {
    _buyButton = parts.buy;
    _useButton = parts.use;
    _borderBox = parts.border;
    _gemBox = parts.gem;
    _typeText = parts.type;
    _chipObject = parts.chipObject;
    _gemObject = parts.gemObject;
    _usingObject = parts.using_;
}

void BorderDetailPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    const auto* record =
        table != nullptr ? table->TryGet<BorderService::ShopBorder>(DATA_KEY) : nullptr;
    // On a first show without a record _borderShopData stays null, which is why UpdateButtons, Buy
    // and OnClickUse each test it.
    if (record == nullptr) {
        return;
    }
    // A copy of its own, so marking it owned does not touch the opener's record; the handler
    // carries the result back.
    _borderShopData = std::make_shared<BorderService::ShopBorder>(*record);
    const Handler* given = table->TryGet<Handler>(HANDLER_KEY);
    handler = given != nullptr ? *given : Handler{};
    UpdateInfo(*_borderShopData);
}

void BorderDetailPopup::UpdateInfo(const BorderService::ShopBorder& border) {
    // Both price objects are hidden first and only the gem one is shown again, so the chip object
    // stays hidden.
    SetShown(_chipObject, false);
    SetShown(_gemObject, false);
    if (BorderBox* box = _borderBox.Get()) {
        box->UpdateData(border.id);
    }
    SetShown(_gemObject, true);
    if (GemBox* gem = _gemBox.Get()) {
        gem->UpdateData(border.gem);
    }
    // A type without a title leaves the text as it was.
    if (std::string_view key = TypeTitleKey(border.borderType); !key.empty()) {
        if (engine::Text* type = _typeText.Get()) {
            type->SetText(LanguageManager::Get(key));
        }
    }
    UpdateButtons();
}

// At most one of the three parts is shown. Owned but not worn gives the use button, owned and worn
// gives the using mark, and a worn border whose record is not marked owned gives none of them.
void BorderDetailPopup::UpdateButtons() {
    if (!_borderShopData) {
        return;
    }
    const bool owned = _borderShopData->isOwner;
    const bool equipped = AccountManager::Instance().MyAccount.borderId == _borderShopData->id;
    ShowButton(_buyButton, !owned && !equipped);
    ShowButton(_useButton, owned && !equipped);
    SetShown(_usingObject, owned && equipped);
}

void BorderDetailPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* buy = _buyButton.Get()) {
        _subscriptions.Add(buy->OnClick.Subscribe([this] { OnClickBuy(); }));
    }
    if (engine::Button* use = _useButton.Get()) {
        _subscriptions.Add(use->OnClick.Subscribe([this] { OnClickUse(); }));
    }
}

// The question may outlive this popup, so the answer goes through a Ref; "no" or a closed popup
// does nothing.
void BorderDetailPopup::OnClickBuy() {
    engine::Ref<BorderDetailPopup> self(this);
    ConfirmPopup::ShowPopup(
        LanguageManager::Get("store_view_pay_title"),
        LanguageManager::Get("store_view_pay_content"),
        [self](bool yes) {
            if (BorderDetailPopup* popup = self.Get(); yes && popup != nullptr) {
                popup->Buy();
            }
        },
        0);
}

void BorderDetailPopup::Buy() {
    if (!_borderShopData) {
        return;
    }
    // This second owner keeps the record alive for the reply even if the popup is destroyed first.
    std::shared_ptr<BorderService::ShopBorder> record = _borderShopData;
    // Having exactly the price is enough: with a price of 100, 100 gems go on to the request and
    // 99 stop here.
    if (AccountManager::Instance().MyAccount.gem < record->gem) {
        BorderShopLinks::ShowNotEnoughGem();
        return;
    }
    engine::Ref<BorderDetailPopup> self(this);
    // The store item hears of the buy even when the popup closed meanwhile.
    Handler done = handler;
    BorderService::Instance().BuyBorder(
        record,
        [self, record, done](const BorderService::Border&) {
            // A bought border is worn at once.
            BorderService::Instance().EquipUserBorder(record->id, {}, {});
            if (BorderDetailPopup* popup = self.Get()) {
                popup->UpdateInfo(*record);
            }
            if (done) {
                done(*record);
            }
        },
        [](const std::string& error) { BorderShopLinks::ShowServiceErrorMessage(error); });
}

void BorderDetailPopup::OnClickUse() {
    if (!_borderShopData) {
        return;
    }
    if (engine::Button* use = _useButton.Get()) {
        use->SetInteractable(false);
    }
    engine::Ref<BorderDetailPopup> self(this);
    // EquipUserBorder passes the new id to the account before it calls back, so UpdateButtons runs
    // after that change.
    BorderService::Instance().EquipUserBorder(
        _borderShopData->id,
        [self] {
            if (BorderDetailPopup* popup = self.Get()) {
                popup->UpdateButtons();
            }
        },
        [](const std::string& error) { BorderShopLinks::ShowServiceErrorMessage(error); });
}

}  // namespace krvo
