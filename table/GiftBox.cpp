/*
 * Fills the gift list by cloning a row template and tracks which row is chosen. Each clone reports
 * to OnSelect, which moves the mark and then raises SelectGiftHandler. LoadData only appends, so
 * calling it again adds further rows.
 */
#include "table/GiftBox.h"

#include "foundation/EngineUtils.h"
#include "table/GiftItem.h"

namespace krvo {

void GiftBox::LoadData(const std::vector<Gift>& gifts) {
    const GiftItem* base = _baseGift.Get();
    engine::RectTransform* contain = _contain.Get();
    if (base == nullptr || contain == nullptr) {
        return;
    }
    const engine::Ref<GiftBox> self(this);
    for (const Gift& gift : gifts) {
        GiftItem* item = EngineUtils::Clone(*base, &contain->Object());
        item->UpdateData(gift);
        item->Unselect();
        _itemSubscriptions.Add(item->SelectHandler.Subscribe([self](GiftItem& chosen) {
            if (GiftBox* box = self.Get()) {
                box->OnSelect(chosen);
            }
        }));
    }
}

std::vector<GiftItem*> GiftBox::Items() const {
    std::vector<GiftItem*> items;
    if (const engine::RectTransform* contain = _contain.Get()) {
        for (engine::SceneObject* child : contain->Object().Children()) {
            auto* item = child->GetComponent<GiftItem>();
            // The template can sit in the same container as its clones and must not count as a
            // gift.
            if (item != nullptr && item != _baseGift.Get()) {
                items.push_back(item);
            }
        }
    }
    return items;
}

void GiftBox::OnSelect(GiftItem& item) {
    GiftItem* previous = _current.Get();
    // Choosing the current row again skips the unselect but still raises the event.
    if (previous != nullptr && previous != &item) {
        previous->Unselect();
    }
    item.Select();
    _current = &item;
    SelectGiftHandler.Raise(item);
}

}  // namespace krvo
