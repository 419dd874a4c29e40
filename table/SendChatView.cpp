/*
 * Clones the template item once for each configured sentence and passes the items' clicks on
 * through SelectChatMessageHandler, so a listener needs to subscribe to the view alone.
 */
#include "table/SendChatView.h"

#include "backend/ConfigManager.h"
#include "backend/WebserviceManager.h"
#include "foundation/EngineUtils.h"
#include "table/SendChatItem.h"

namespace krvo {

std::vector<SendChatItem*> SendChatView::Items() const {
    std::vector<SendChatItem*> items;
    if (const engine::RectTransform* container = _container.Get()) {
        for (engine::SceneObject* child : container->Object().Children()) {
            auto* item = child->GetComponent<SendChatItem>();
            // The template may sit in the same container, so it is told apart by pointer; children
            // without the component are left out too.
            if (item != nullptr && item != _baseSendChatItem.Get()) {
                items.push_back(item);
            }
        }
    }
    return items;
}

void SendChatView::OnInit() {
    BaseView::OnInit();
    const SendChatItem* base = _baseSendChatItem.Get();
    engine::RectTransform* container = _container.Get();
    const auto& app = ConfigManager::Instance().App();
    // If one of these is missing the list stays empty, as no other method here fills it.
    if (base == nullptr || container == nullptr || !WebserviceManager::IsInitServiceLoaded() ||
        !app) {
        return;
    }
    const engine::Ref<SendChatView> self(this);
    for (const std::string& sentence : app->chat_sentences) {
        SendChatItem* item = EngineUtils::Clone(*base, &container->Object());
        item->UpdateData(sentence);
        _itemSubscriptions.Add(item->ClickedMessageHandler.Subscribe([self](const std::string& m) {
            if (SendChatView* view = self.Get()) {
                view->SelectChatMessageHandler.Raise(m);
            }
        }));
    }
}

}  // namespace krvo
