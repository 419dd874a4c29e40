// The gift shop's list: one row per configured gift, in order, and the row chosen (none at
// first). The box owns its rows. Main thread only.
#pragma once

#include <vector>

#include "backend/GiftManager.h"
#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"
#include "table/GiftItem.h"

namespace krvo {

class GiftBox : public BaseView {
public:
    engine::Event<GiftItem&> SelectGiftHandler;

    // What the template sets; the row template is a hidden child of the template.
    void SetParts(GiftItem* baseGift, engine::RectTransform* contain) {
        _baseGift = baseGift;
        _contain = contain;
    }

    void LoadData(const std::vector<Gift>& gifts);
    // The chosen row, or null.
    [[nodiscard]] GiftItem* Current() const { return _current.Get(); }
    [[nodiscard]] std::vector<GiftItem*> Items() const;

private:
    void OnSelect(GiftItem& item);

    engine::Ref<GiftItem> _baseGift;
    engine::Ref<engine::RectTransform> _contain;
    engine::Ref<GiftItem> _current;
    engine::Subscriptions _itemSubscriptions;
};

}  // namespace krvo
