/*
 * Shows short texts one after another without blocking input flow through the popup stack. Place
 * builds the host once, with an overlay canvas and a hidden base item. AddMessage only appends to
 * a list; a routine started on the first frame takes texts from its front and gives them to Show,
 * which clones the base item, animates the clone and schedules its destruction.
 */
#include "ui/popups/GameMessage.h"

#include "foundation/EngineUtils.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

GameMessage* GameMessage::Place() {
    if (GameMessage* placed = Instance()) {
        return placed;
    }
    // Registers the template only if the name is still free, so a template registered earlier
    // keeps its own look.
    if (!engine::Resources::Load(ITEM_TEMPLATE)) {
        engine::Resources::Register(ITEM_TEMPLATE, [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>();
            auto& item = root.AddComponent<GameMessageItem>();
            engine::RectTransform& label = engine::CreateUiObject("Text", &root);
            item.SetMessageText(&label.Object().AddComponent<engine::Text>());
        });
    }
    engine::RectTransform& host = engine::CreateUiObject("GameMessage");
    engine::SceneObject& object = host.Object();
    // Off while it is wired, so that the creation hook sees the template item.
    object.SetActive(false);
    engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(SORTING_ORDER);
    engine::SceneObject& item =
        engine::Instantiate(*engine::Resources::Load(ITEM_TEMPLATE), &object);
    object.AddComponent<GameMessage>().SetBaseItem(item.GetComponent<GameMessageItem>());
    object.SetActive(true);
    // Activating the object ran OnCreate, which set the instance this returns.
    return Instance();
}

void GameMessage::OnCreate() {
    if (_instance) {
        engine::Destroy(Object());
        return;
    }
    _instance = this;
    Object().SetPersistent(true);
    // The base item serves only as the source of clones and must not be seen itself.
    if (GameMessageItem* item = _baseGameMessageItem.Get()) {
        item->Object().SetActive(false);
    }
}

void GameMessage::OnFirstFrame() {
    StartRoutine(ShowLoop());
}

void GameMessage::AddMessage(const std::string& message) {
    _messages.push_back(message);
}

engine::Routine GameMessage::ShowLoop() {
    while (true) {
        // The wait comes first, so even a text added to an empty list can take up to 0.5 s to
        // appear.
        co_await engine::Wait::Seconds(CHECK_SECONDS);
        if (!_messages.empty()) {
            // The text is moved out before the erase, which shifts the remaining entries and would
            // invalidate a reference to the front.
            const std::string message = std::move(_messages.front());
            _messages.erase(_messages.begin());
            Show(message);
        }
    }
}

void GameMessage::Show(const std::string& message) {
    GameMessageItem* base = _baseGameMessageItem.Get();
    if (base == nullptr) {
        return;
    }
    GameMessageItem* item = EngineUtils::Clone(*base, &Object());
    if (item == nullptr) {
        return;
    }
    // The base item is inactive, so its clone has to be switched on.
    item->Object().SetActive(true);
    item->GetTransform().SetLocalScale({1, 1, 1});
    item->UpdateMessage(message);
    if (engine::RectTransform* rect = item->Rect()) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, HIDDEN_Y});
        engine::Tweens::AnchorMove(*rect, {rect->AnchoredPosition().x, 0}, SLIDE_SECONDS);
        // Both moves are created together: down from 0 to 0.3 s, up from 3.0 to 3.3 s. The object
        // is destroyed at 3.5 s, after the second move has ended.
        engine::Tweens::AnchorMove(*rect, {rect->AnchoredPosition().x, HIDDEN_Y}, SLIDE_SECONDS)
            .SetDelay(STAY_SECONDS);
    }
    engine::Destroy(item->Object(), LIFE_SECONDS);
}

}  // namespace krvo
