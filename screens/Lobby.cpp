/*
 * Shows the tables of one variant as rows and lets the player change variant by tab. An accepted
 * tab subscribes at TableManager; the subscribe event starts LoadTables, which builds the rows
 * over several frames, and later table events refresh single rows. Tab indexes start at 0, and the
 * variant is the index + 1 throughout. _oldTabIndex holds the last accepted tab and _tables the
 * rows built so far. Disabling the lobby unsubscribes.
 */
#include "screens/Lobby.h"

#include <string>
#include <utility>

#include "backend/ConfigManager.h"
#include "backend/LevelUnlockHelper.h"
#include "backend/WebserviceManager.h"
#include "foundation/AppControl.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/CreateTablePopup.h"
#include "screens/Extension.h"
#include "screens/QuickJoinPopup.h"
#include "table/TableManager.h"
#include "ui/popups/WorldChatPopup.h"

namespace krvo {

void Lobby::SetParts(LobbyPopupItem* baseItem, engine::Transform* container,
                     engine::ScrollView* scrollRect, TabGroup* tabGroup) {
    _baseLobbyPopupItem = baseItem;
    _container = container;
    _scrollRect = scrollRect;
    _tabGroup = tabGroup;
}

void Lobby::SetButtons(engine::Button* quickJoin, engine::Button* createTable,
                       engine::Button* chat) {
    _quickJoinButton = quickJoin;
    _createTableButton = createTable;
    _chatButton = chat;
}

// The variant id itself indexes unlock_level: variant 2 reads entry 2, the third. Without a
// config, or with an id outside the list, the level stays empty and [LEVEL] is replaced by
// nothing.
void Lobby::ShowLevelMessage(int32_t variantId, std::function<void()> handler) {
    const auto& app = ConfigManager::Instance().App();
    std::string level;
    if (app && variantId >= 0 && static_cast<size_t>(variantId) < app->unlock_level.size())
        level = std::to_string(app->unlock_level[static_cast<size_t>(variantId)]);
    std::string content = engine::text::ReplaceAll(
        LanguageManager::Get("MESSAGE_POPUP_CONTENT_ERROR_LEVEL"), "[LEVEL]", level);
    Extension::Message(LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"), content,
                       std::move(handler), 0.3f);
}

void Lobby::OnCreate() {
    BaseSceneView::OnCreate();
    if (LobbyPopupItem* base = _baseLobbyPopupItem.Get())
        base->Object().SetActive(false);
}

void Lobby::OnInit() {
    BaseSceneView::OnInit();
    TableManager& tables = TableManager::Instance();
    _variantId = tables.VariantId;
    if (TabGroup* group = _tabGroup.Get())
        group->ActiveTab(_variantId - 1);
    // Variant 3 is tab 2. Recorded so that a later selection of this same tab counts as no change.
    _oldTabIndex = _variantId - 1;
    tables.SubscribeTable(_variantId);
}

void Lobby::OnAddEvent() {
    BaseSceneView::OnAddEvent();
    TableManager& tables = TableManager::Instance();
    _subscriptions.Add(tables.SubscribeTableHandler.Subscribe([this] { OnSubscribeTable(); }));
    _subscriptions.Add(
        tables.TableInfoHandler.Subscribe([this](const Table& table) { OnTableInfo(table); }));
    _subscriptions.Add(tables.UnsubscribeTableHandler.Subscribe([this] { ClearTables(); }));
    if (engine::Button* button = _quickJoinButton.Get())
        _subscriptions.Add(button->OnClick.Subscribe([this] {
            // The variant is read at the tap, so the button follows the list last loaded; the
            // popup opens only if the chip check passes.
            if (TableManager::Instance().VaildChip(_variantId))
                QuickJoinPopup::ShowPopup(_variantId);
        }));
    if (engine::Button* button = _createTableButton.Get())
        _subscriptions.Add(
            button->OnClick.Subscribe([this] { CreateTablePopup::ShowPopup(_variantId); }));
    if (engine::Button* button = _chatButton.Get())
        _subscriptions.Add(button->OnClick.Subscribe([] { WorldChatPopup::ShowPopup(); }));
    if (TabGroup* group = _tabGroup.Get())
        _subscriptions.Add(
            group->SelectHandler.Subscribe([this](TabItem* tab) { OnSelectTab(tab); }));
    if (WebserviceManager* registry = WebserviceManager::Instance())
        _subscriptions.Add(registry->InitWebserviceCompleteHandler.Subscribe([] {
            if (AppControl* control = AppControl::Current())
                control->GotoHome();
        }));
}

void Lobby::OnRemoveEvent() {
    BaseSceneView::OnRemoveEvent();
}

void Lobby::OnDisable() {
    BaseSceneView::OnDisable();
    TableManager::Instance().UnsubscribeTable();
}

void Lobby::OnSelectTab(TabItem* tab) {
    if (!tab)
        return;
    int32_t index = tab->Index();
    // A locked variant changes neither _oldTabIndex nor the subscription, so the current list
    // stays behind the notice and its handler can return to the old tab.
    if (!LevelUnlockHelper::CheckLevelUnlock(index + 1)) {
        engine::Ref<Lobby> self(this);
        ShowLevelMessage(index + 1, [self] {
            Lobby* lobby = self.Get();
            if (!lobby)
                return;
            if (TabGroup* group = lobby->_tabGroup.Get())
                group->ActiveTab(lobby->_oldTabIndex);
        });
        return;
    }
    // Also covers the return to the old tab after the notice, should that report a selection:
    // without this check the same list would be cleared and subscribed again.
    if (index == _oldTabIndex)
        return;
    _oldTabIndex = index;
    ClearTables();
    TableManager::Instance().SubscribeTable(index + 1);
}

void Lobby::OnSubscribeTable() {
    // A new list replaces every row, also those of a finished build.
    if (_loadRoutine.IsRunning())
        StopRoutine(_loadRoutine);
    // Comes after the stop, so that the old build can't add rows to the list just emptied.
    ClearTables();
    TableManager& tables = TableManager::Instance();
    _variantId = tables.VariantId;
    // A copy: the manager's list may be replaced while the rows are built.
    _loadRoutine = StartRoutine(LoadTables(tables.Tables.value_or(std::vector<Table>{})));
}

// The list is taken by value because a coroutine keeps its values across waits, while a reference
// to the caller's temporary would dangle after the first one.
engine::Routine Lobby::LoadTables(std::vector<Table> tables) {
    engine::ScrollView* scroll = _scrollRect.Get();
    if (scroll) {
        if (engine::RectTransform* content = scroll->Content())
            content->SetAnchoredPosition({content->AnchoredPosition().x, BUILD_TOP_Y});
        // Scrolling is off while rows are added; an empty list turns it on again at once, since no
        // build follows.
        scroll->SetEnabled(false);
    }
    if (tables.empty()) {
        if (scroll)
            scroll->SetEnabled(true);
        co_return;
    }
    co_await engine::Wait::Frame();
    LobbyPopupItem* base = _baseLobbyPopupItem.Get();
    engine::Transform* container = _container.Get();
    if (!base || !container || !base->Object().SourceTemplate()) {
        engine::Log::Error("[Lobby] no row template to copy");
        co_return;
    }
    // A copy, so that the loop does not depend on the base row living through the frame waits.
    const engine::Template source = *base->Object().SourceTemplate();
    for (size_t i = 0; i < tables.size(); ++i) {
        // Spreads the work by waiting before row ROWS_PER_FRAME and each multiple of it; i > 0
        // avoids a second wait before the first row.
        if (i > 0 && i % ROWS_PER_FRAME == 0)
            co_await engine::Wait::Frame();
        engine::SceneObject& object = engine::Instantiate(source, &container->Object(), true);
        object.GetTransform().SetLocalScale({1, 1, 1});
        auto* row = object.GetComponent<LobbyPopupItem>();
        if (!row) {
            engine::Destroy(object);
            continue;
        }
        row->UpdateData(tables[i]);
        // An empty table still gets a row, only hidden, so that OnTableInfo can show it once the
        // table is no longer empty.
        object.SetActive(!tables[i].IsEmpty());
        _tables.emplace_back(row);
    }
    // Looked up again, since the pointer taken at the start may be stale after the waits.
    if (engine::ScrollView* live = _scrollRect.Get())
        live->SetEnabled(true);
}

// Refreshes the first row with this table's id; a table without a row is ignored, as new rows come
// only from LoadTables.
void Lobby::OnTableInfo(const Table& table) {
    for (const auto& ref : _tables) {
        LobbyPopupItem* row = ref.Get();
        if (row && row->Table.Id == table.Id) {
            row->UpdateData(table);
            row->Object().SetActive(!table.IsEmpty());
            return;
        }
    }
}

// Disposes the rows that still exist; Refs to rows already gone are just dropped.
void Lobby::ClearTables() {
    for (const auto& ref : _tables)
        if (LobbyPopupItem* row = ref.Get())
            row->Dispose();
    _tables.clear();
}

}  // namespace krvo
