#include "screens/InboxView.h"

#include "foundation/EngineUtils.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/InboxViewItem.h"

namespace krvo {

void InboxView::OnCreate() {
    BaseComponent::OnCreate();
    if (InboxViewItem* base = _baseInboxViewItem.Get()) {
        base->Object().SetActive(false);
    }
    if (engine::SceneObject* noData = _noDataObject.Get()) {
        noData->SetActive(false);
    }
}

void InboxView::OnInit() {
    Fill();
}

void InboxView::OnAddEvent() {
    InboxService& service = InboxService::Instance();
    _subscriptions.Add(service.OnLoadedInboxesHandler.Subscribe([this] { Fill(); }));
    _subscriptions.Add(
        service.OnReceiveNewInboxHandler.Subscribe([this](const InboxService::InboxPtr& inbox) {
            InboxViewItem* row = AddRow(inbox);
            if (row == nullptr) {
                return;
            }
            row->Object().SetAsFirstSibling();
            row->SetData(inbox);
            _items.insert(_items.begin(), engine::Ref<InboxViewItem>(row));
            if (engine::SceneObject* noData = _noDataObject.Get()) {
                noData->SetActive(false);
            }
        }));
}

std::vector<InboxViewItem*> InboxView::Rows() const {
    std::vector<InboxViewItem*> rows;
    for (const auto& item : _items) {
        if (EngineUtils::MonoAlive(item)) {
            rows.push_back(item.Get());
        }
    }
    return rows;
}

InboxViewItem* InboxView::AddRow(const InboxService::InboxPtr& inbox) {
    InboxViewItem* base = _baseInboxViewItem.Get();
    if (base == nullptr || !inbox) {
        return nullptr;
    }
    InboxViewItem* row = EngineUtils::Clone(*base);
    row->Object().SetName("InboxViewItem_" + inbox->id);
    return row;
}

void InboxView::ClearRows() {
    for (const auto& item : _items) {
        if (EngineUtils::MonoAlive(item)) {
            engine::Destroy(item->Object());
        }
    }
    _items.clear();
}

void InboxView::Fill() {
    // A reload replaces the rows: the service's list was replaced as a whole.
    ClearRows();
    const std::vector<InboxService::InboxPtr>& inboxes = InboxService::Instance().Inboxes;
    if (engine::SceneObject* noData = _noDataObject.Get()) {
        noData->SetActive(inboxes.empty());
    }
    for (const InboxService::InboxPtr& inbox : inboxes) {
        if (InboxViewItem* row = AddRow(inbox)) {
            _items.emplace_back(row);
            row->SetData(inbox);
        }
    }
    if (engine::ScrollView* scroll = _scrollRect.Get()) {
        scroll->SetNormalizedPosition({0, 1});
    }
}

}  // namespace krvo
