// The border store's list: the store's borders a page at a time (24 on a tablet-shaped
// screen, else 18) as rows copied from the item template, page 0 first, then the page the
// pager asks for. Only the answer to the newest page request fills the list. Main thread
// only; the scene owns it, the list object owns the rows.
#pragma once

#include <cstdint>
#include <vector>

#include "economy/AvatarBorderStoreItem.h"
#include "economy/BorderService.h"
#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "ui/scroll/PaginationBox.h"

namespace krvo {

class AvatarBorderStoreBox : public BaseView {
public:
    static constexpr int32_t TABLET_LIMIT = 24;
    static constexpr int32_t PHONE_LIMIT = 18;
    static constexpr int32_t COLUMNS = 6;

    [[nodiscard]] static int32_t LIMIT();
    void LoadBorder(int32_t pageIndex);

    [[nodiscard]] size_t ItemCount() const { return _avatarBorders.size(); }
    // Null for an index past the rows shown, or a row destroyed.
    [[nodiscard]] AvatarBorderStoreItem* Item(size_t index) const {
        return index < _avatarBorders.size() ? _avatarBorders[index].Get() : nullptr;
    }

    // What the template sets. The rows go beside the item template, under its parent.
    void SetParts(PaginationBox* pagination, AvatarBorderStoreItem* baseItem,
                  engine::SceneObject* loading) {
        _paginationBox = pagination;
        _baseAvatarBorderStoreItem = baseItem;
        _loadingObject = loading;
    }

protected:
    void OnConfigure() override;
    void OnInit() override;
    void OnAddEvent() override;

private:
    void ShowPage(int32_t pageIndex, const BorderService::ShopBorderPage& page);
    void ClearItems();
    void ShowLoading(bool shown);

    engine::Ref<PaginationBox> _paginationBox;
    engine::Ref<AvatarBorderStoreItem> _baseAvatarBorderStoreItem;
    engine::Ref<engine::SceneObject> _loadingObject;
    // Unused: the rows sit beside the template.
    engine::Ref<engine::SceneObject> _normalContainer;
    std::vector<engine::Ref<AvatarBorderStoreItem>> _avatarBorders;
    uint64_t _request = 0;
};

}  // namespace krvo
