// The console's house-ad list: every ad with its click count, reloaded by its refresh button
// and after each add or delete; its add button opens an empty ad editor. Main thread only; the
// scene owns it and its rows.
#pragma once

#include <cstdint>
#include <vector>

#include "admin/BO_AdsViewItem.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class BO_AdsView : public BaseComponent {
public:
    void LoadItems();
    [[nodiscard]] std::vector<BO_AdsViewItem*> Rows() const;

    // What the template sets.
    void SetParts(engine::Button* add, engine::Button* refresh, BO_AdsViewItem* row) {
        _addButton = add;
        _refreshButton = refresh;
        _baseBO_AdsViewItem = row;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void ClearRows();

    engine::Ref<engine::Button> _addButton;
    engine::Ref<engine::Button> _refreshButton;
    engine::Ref<BO_AdsViewItem> _baseBO_AdsViewItem;
    std::vector<engine::Ref<BO_AdsViewItem>> _items;
    // Only the newest load fills the list.
    uint64_t _loadNumber = 0;
};

}  // namespace krvo
