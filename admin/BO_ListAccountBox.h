// The console's account list: one row per account, added one per frame from a row template.
// A new fill stops a fill still under way, so rows of two lists never mix. Main thread only;
// the rows are objects of the scene under the template's parent.
#pragma once

#include <vector>

#include "admin/BO_ListAccountBoxItem.h"
#include "backend/Account.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace krvo {

class BO_ListAccountBox : public BaseComponent {
public:
    // Empties the list at once, then adds a row per account, the first one frame later.
    void SetData(std::vector<Account> accounts);
    [[nodiscard]] std::vector<BO_ListAccountBoxItem*> Rows() const;

    // What the template sets.
    void SetRowTemplate(BO_ListAccountBoxItem* row) { _baseListAccountBoxItem = row; }

protected:
    void OnInit() override;

private:
    engine::Routine Fill(std::vector<Account> accounts);
    void ClearRows();

    engine::Ref<BO_ListAccountBoxItem> _baseListAccountBoxItem;
    std::vector<engine::Ref<BO_ListAccountBoxItem>> _accounts;
    engine::RoutineHandle _fill;
};

}  // namespace krvo
