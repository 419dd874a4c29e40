// A row of reward packages: one Item per package, copied from the hidden base item beside
// them, and the claim that flies each reward from its row to the header counters (the balances
// themselves change only by the server's account updates). Rows added stay until Clear.
// Main thread only; the rows are objects under the base item's parent, which owns them.
#pragma once

#include <vector>

#include "backend/PackageData.h"
#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "screens/Item.h"

namespace krvo {

class GiftItemBox : public BaseView {
public:
    // One row per package with a type, in list order, after the rows made before.
    void SetData(const std::vector<PackageData>& packages);
    void Claim();
    void Clear();

    [[nodiscard]] std::vector<Item*> Items() const;

    // What the template sets.
    void SetBaseItem(Item* item) { _baseItem = item; }

protected:
    void OnCreate() override;

private:
    engine::Ref<Item> _baseItem;
    std::vector<engine::Ref<Item>> _items;
};

}  // namespace krvo
