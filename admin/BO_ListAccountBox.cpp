/*
 * Shows accounts as rows cloned from one hidden template. SetData stops the running fill, clears
 * the old rows and starts Fill, in that order, since a fill left running would add its rows to the
 * new list. Fill clones one row per frame and keeps a Ref to it, through which Rows and ClearRows
 * pass over rows already destroyed.
 */
#include "admin/BO_ListAccountBox.h"

#include "admin/BO_ListAccountBoxItem.h"
#include "foundation/EngineUtils.h"

namespace krvo {

void BO_ListAccountBox::OnInit() {
    if (BO_ListAccountBoxItem* base = _baseListAccountBoxItem.Get()) {
        base->Object().SetActive(false);
    }
}

void BO_ListAccountBox::SetData(std::vector<Account> accounts) {
    StopRoutine(_fill);
    ClearRows();
    _fill = StartRoutine(Fill(std::move(accounts)));
}

std::vector<BO_ListAccountBoxItem*> BO_ListAccountBox::Rows() const {
    std::vector<BO_ListAccountBoxItem*> rows;
    for (const engine::Ref<BO_ListAccountBoxItem>& row : _accounts) {
        if (BO_ListAccountBoxItem* live = row.Get()) {
            rows.push_back(live);
        }
    }
    return rows;
}

void BO_ListAccountBox::ClearRows() {
    for (const engine::Ref<BO_ListAccountBoxItem>& row : _accounts) {
        if (BO_ListAccountBoxItem* live = row.Get()) {
            engine::Destroy(live->Object());
        }
    }
    _accounts.clear();
}

engine::Routine BO_ListAccountBox::Fill(std::vector<Account> accounts) {
    for (Account& account : accounts) {
        co_await engine::Wait::Frame();
        // Looked up again after each wait, since the template may be destroyed while the routine
        // is suspended.
        const BO_ListAccountBoxItem* base = _baseListAccountBoxItem.Get();
        if (base == nullptr) {
            co_return;
        }
        BO_ListAccountBoxItem* row = EngineUtils::Clone(*base);
        row->SetData(std::move(account));
        _accounts.emplace_back(row);
    }
}

}  // namespace krvo
