/*
 * Pages through one account's transactions. Showing the popup or tapping a page button settles
 * _page and ends in Load, which empties the list, asks the admin service for that page and clones
 * one row per transaction when the answer comes. Answers may arrive after another load or after
 * the popup is gone, so each is checked against _loadNumber and a Ref first.
 */
#include "admin/BO_TransactionPopup.h"

#include <algorithm>
#include <limits>

#include "admin/BO_AdminService.h"
#include "admin/BO_Parse.h"
#include "admin/BO_PopupOpen.h"
#include "admin/BO_TransactionItem.h"
#include "foundation/EngineUtils.h"

namespace krvo {

BO_TransactionPopup* BO_TransactionPopup::ShowPopup(const std::string& targetId) {
    return BO_PopupOpen::Show<BO_TransactionPopup>(NAME_POPUP,
                                                   engine::Args().Set("targetId", targetId));
}

void BO_TransactionPopup::HidePopup() {
    BO_PopupOpen::Hide(NAME_POPUP);
}

// Leaves out rows whose objects are already destroyed, so the result can be shorter than
// _transactions.
std::vector<BO_TransactionItem*> BO_TransactionPopup::Rows() const {
    std::vector<BO_TransactionItem*> rows;
    for (const engine::Ref<BO_TransactionItem>& row : _transactions) {
        if (BO_TransactionItem* live = row.Get()) {
            rows.push_back(live);
        }
    }
    return rows;
}

void BO_TransactionPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    // The base row is only the model for clones and must not show as an entry.
    if (BO_TransactionItem* base = _baseTransactionItem.Get()) {
        base->Object().SetActive(false);
    }
    const engine::Args* table = Table(data);
    if (table == nullptr) {
        return;
    }
    _targetId = table->GetOr("targetId", "");
    // The page of an earlier showing is kept; only a negative one is raised to 0.
    _page = std::max(_page, 0);
    WritePage();
    Load();
}

void BO_TransactionPopup::OnHide() {
    BasePopup::OnHide();
}

void BO_TransactionPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    const auto bind = [this](const engine::Ref<engine::Button>& button, auto action) {
        if (engine::Button* live = button.Get()) {
            _subscriptions.Add(live->OnClick.Subscribe(action));
        }
    };
    bind(_firstButton, [this] {
        _page = 0;
        WritePage();
        Load();
    });
    bind(_prevButton, [this] {
        _page = std::max(_page - 1, 0);
        WritePage();
        Load();
    });
    bind(_nextButton, [this] {
        // At the largest int32_t the page stays put, as one more would overflow.
        if (_page < std::numeric_limits<int32_t>::max()) {
            ++_page;
        }
        WritePage();
        Load();
    });
    bind(_gotoButton, [this] {
        const engine::InputField* page = _pageInputField.Get();
        // A missing field or text that does not parse leads to page 0.
        _page = BO_Parse::Int32(page != nullptr ? page->GetText() : "").value_or(0);
        Load();
    });
}

void BO_TransactionPopup::WritePage() {
    if (engine::InputField* page = _pageInputField.Get()) {
        page->SetText(std::to_string(_page));
    }
}

void BO_TransactionPopup::ClearRows() {
    for (const engine::Ref<BO_TransactionItem>& row : _transactions) {
        if (BO_TransactionItem* live = row.Get()) {
            engine::Destroy(live->Object());
        }
    }
    _transactions.clear();
}

void BO_TransactionPopup::Load() {
    ClearRows();
    // Two quick taps start loads 1 and 2; if answer 1 comes late, 1 no longer equals _loadNumber
    // and it is dropped, so the pages never mix.
    const uint64_t number = ++_loadNumber;
    engine::Ref<BO_TransactionPopup> self(this);
    BO_AdminService::Instance().Transaction_GetTransactions(
        _targetId, _page, PAGE_SIZE,
        [self, number](const std::vector<BO_AdminService::Transaction>& transactions) {
            BO_TransactionPopup* popup = self.Get();
            if (popup == nullptr || number != popup->_loadNumber) {
                return;
            }
            const BO_TransactionItem* base = popup->_baseTransactionItem.Get();
            if (base == nullptr) {
                return;
            }
            for (const BO_AdminService::Transaction& transaction : transactions) {
                BO_TransactionItem* row = EngineUtils::Clone(*base);
                row->SetData(transaction);
                popup->_transactions.emplace_back(row);
            }
        },
        nullptr);
}

}  // namespace krvo
