// The avatar borders the player owns, a page at a time: the chosen one is previewed around the
// player's avatar and equipped when the popup closes; the store and avatar buttons lead on. Only
// the answer to the newest page request fills the list. Main thread only; the popup controller
// owns it, the popup owns its rows.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "economy/AvatarOwnerBorderStoreItem.h"
#include "economy/BorderService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/BorderBox.h"
#include "ui/popups/BasePopup.h"
#include "ui/scroll/PaginationBox.h"

namespace krvo {

class OwnerBorderPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "OwnerBorderPopup";
    static constexpr int32_t TABLET_LIMIT = 24;
    static constexpr int32_t PHONE_LIMIT = 18;
    static constexpr int32_t COLUMNS = 6;

    // The page size: 24 when the screen's long side is at most 1.5 times the short side
    // (tablet shapes), 18 otherwise.
    [[nodiscard]] static int32_t LIMIT();
    static void ShowPopup();

    [[nodiscard]] size_t RowCount() const { return _ownerBorder.size(); }
    [[nodiscard]] AvatarOwnerBorderStoreItem* Selected() const { return _selected.Get(); }

    // What the template sets.
    struct Parts {
        PaginationBox* pagination = nullptr;
        AvatarOwnerBorderStoreItem* baseItem = nullptr;
        engine::Button* store = nullptr;
        engine::Button* avatar = nullptr;
        engine::SceneObject* loading = nullptr;
        AvatarBox* avatarBox = nullptr;
        BorderBox* preview = nullptr;
    };
    void SetParts(const Parts& parts);

protected:
    void OnConfigure() override;
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;
    void OnHide() override;

private:
    void LoadPage(int32_t page);
    void ShowPage(int32_t page, const BorderService::OwnerBorderPage& result);
    void OnSelect(AvatarOwnerBorderStoreItem& item);
    void ClearRows();

    engine::Ref<PaginationBox> _paginationBox;
    engine::Ref<AvatarOwnerBorderStoreItem> _baseAvatarBorderStoreItem;
    engine::Ref<engine::Button> _storeButton;
    engine::Ref<engine::Button> _avatarButton;
    engine::Ref<engine::SceneObject> _loginObject;
    engine::Ref<AvatarBox> _avatarBox;
    engine::Ref<BorderBox> _borderBox;
    std::vector<engine::Ref<AvatarOwnerBorderStoreItem>> _ownerBorder;
    engine::Ref<AvatarOwnerBorderStoreItem> _selected;
    // Numbers the page requests; an answer to an older one is dropped.
    uint64_t _request = 0;
};

}  // namespace krvo
