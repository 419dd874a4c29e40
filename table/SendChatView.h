// The quick chat's list of ready-made sentences from the remote configuration, one item each
// in order, made once the web services are up; none without them. It owns its items.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"
#include "table/SendChatItem.h"

namespace krvo {

class SendChatView : public BaseView {
public:
    engine::Event<const std::string&> SelectChatMessageHandler;

    // What the template sets; the item template is a hidden child of the template.
    void SetParts(SendChatItem* baseSendChatItem, engine::RectTransform* container) {
        _baseSendChatItem = baseSendChatItem;
        _container = container;
    }
    [[nodiscard]] std::vector<SendChatItem*> Items() const;

protected:
    void OnInit() override;

private:
    engine::Ref<SendChatItem> _baseSendChatItem;
    engine::Ref<engine::RectTransform> _container;
    engine::Subscriptions _itemSubscriptions;
};

}  // namespace krvo
