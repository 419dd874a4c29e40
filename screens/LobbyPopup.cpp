/*
 * Fills the popup with a row for each listed table when shown and keeps those rows current while
 * events are attached. Rows are matched to incoming table news by table id, through the list that
 * OnShow fills. Hiding the popup ends the table subscription held by the table manager.
 */
#include "screens/LobbyPopup.h"

#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "table/TableManager.h"

namespace krvo {

void LobbyPopup::OnCreate() {
    BasePopup::OnCreate();
    if (LobbyPopupItem* base = _baseLobbyPopupItem.Get())
        base->Object().SetActive(false);
}

void LobbyPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    LobbyPopupItem* base = _baseLobbyPopupItem.Get();
    engine::Transform* container = _container.Get();
    const auto& tables = TableManager::Instance().Tables;
    // A missing list leaves the popup open without rows.
    if (base && container && base->Object().SourceTemplate() && tables) {
        for (const krvo::Table& table : *tables) {
            // The copy comes from the template behind the base row, not from the base row itself,
            // which OnCreate switched off.
            engine::SceneObject& object =
                engine::Instantiate(*base->Object().SourceTemplate(), &container->Object(), true);
            object.GetTransform().SetLocalScale({1, 1, 1});
            if (auto* row = object.GetComponent<LobbyPopupItem>()) {
                row->UpdateData(table);
                _tables.emplace_back(row);
            }
        }
    }
    if (engine::ScrollView* scroll = _scrollRect.Get())
        scroll->SetNormalizedPosition({0, 1});
}

void LobbyPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    _subscriptions.Add(
        TableManager::Instance().TableInfoHandler.Subscribe([this](const krvo::Table& t) {
            // News of a table without a row here is ignored; no row is added for it.
            for (const auto& ref : _tables)
                if (LobbyPopupItem* row = ref.Get(); row && row->Table.Id == t.Id) {
                    row->UpdateData(t);
                    return;
                }
        }));
}

void LobbyPopup::OnHide() {
    BasePopup::OnHide();
    TableManager::Instance().UnsubscribeTable();
}

}  // namespace krvo
