// The inbox list inside the inbox popup: one row per message of the inbox service, newest
// first, refilled on each load (old rows cleared) and grown at the top by pushed messages; the
// "no data" object shows while the inbox is empty. Main thread only; the popup owns the view,
// the content object owns the rows.
#pragma once

#include <vector>

#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/InboxService.h"
#include "screens/InboxViewItem.h"

namespace krvo {

class InboxView : public BaseComponent {
public:
    [[nodiscard]] std::vector<InboxViewItem*> Rows() const;

    // What the template sets: the inactive row template under the list's content.
    void SetParts(InboxViewItem* baseItem, engine::SceneObject* noData,
                  engine::ScrollView* scroll) {
        _baseInboxViewItem = baseItem;
        _noDataObject = noData;
        _scrollRect = scroll;
    }

protected:
    void OnCreate() override;
    void OnInit() override;
    void OnAddEvent() override;

private:
    void Fill();
    void ClearRows();
    InboxViewItem* AddRow(const InboxService::InboxPtr& inbox);

    engine::Ref<InboxViewItem> _baseInboxViewItem;
    engine::Ref<engine::SceneObject> _noDataObject;
    engine::Ref<engine::ScrollView> _scrollRect;
    std::vector<engine::Ref<InboxViewItem>> _items;
};

}  // namespace krvo
