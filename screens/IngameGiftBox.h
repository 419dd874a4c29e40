// The gifts a player received at tables: the gift points and one row per gift, most received
// first; a no-data mark without gifts. Main thread only; the box's object owns the rows.
#pragma once

#include <vector>

#include "backend/Account.h"
#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"
#include "screens/IngameGiftBoxItem.h"

namespace krvo {

class IngameGiftBox : public BaseView {
public:
    // Sorts the account's gift list in place, largest number first.
    void SetData(Account& account);
    [[nodiscard]] const std::vector<engine::Ref<IngameGiftBoxItem>>& Items() const { return items; }

    // What the template sets: the row copied for each gift (switched off when the box wakes).
    void SetParts(IngameGiftBoxItem* baseItem, engine::Text* giftPoint, engine::SceneObject* noData,
                  engine::SceneObject* hasData) {
        _baseIngameGiftBoxItem = baseItem;
        _giftPointText = giftPoint;
        _noData = noData;
        _hasData = hasData;
    }

protected:
    void OnConfigure() override;

private:
    engine::Ref<IngameGiftBoxItem> _baseIngameGiftBoxItem;
    engine::Ref<engine::Text> _giftPointText;
    engine::Ref<engine::SceneObject> _noData;
    engine::Ref<engine::SceneObject> _hasData;
    std::vector<engine::Ref<IngameGiftBoxItem>> items;
};

}  // namespace krvo
