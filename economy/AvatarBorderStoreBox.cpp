/*
 * Requests one page of store borders at a time and lays it out as a grid of cloned items.
 * LoadBorder clears the rows, shows the loading mark and sends a numbered request; ShowPage places
 * the answer and updates the pager, whose page events lead back to LoadBorder. _request ties the
 * two halves together, so an answer overtaken by a newer request changes nothing. The item
 * template must be set before OnConfigure, which hides it.
 */
#include "economy/AvatarBorderStoreBox.h"

#include <string>

#include "foundation/EngineUtils.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/layout/DeviceDetect.h"

namespace krvo {
namespace {

// Distance between column centres: six columns run from x = -425 to 425.
constexpr float CELL_WIDTH = 170.0f;
// The list's height, shared by the rows of a page: four rows of the 112-high items fit.
constexpr float LIST_HEIGHT = 480.0f;

}  // namespace

int32_t AvatarBorderStoreBox::LIMIT() {
    return DeviceDetect::IsTabletResolution() ? TABLET_LIMIT : PHONE_LIMIT;
}

void AvatarBorderStoreBox::OnConfigure() {
    BaseView::OnConfigure();
    if (AvatarBorderStoreItem* base = _baseAvatarBorderStoreItem.Get()) {
        base->Object().SetActive(false);
    }
}

void AvatarBorderStoreBox::OnInit() {
    BaseView::OnInit();
    LoadBorder(0);
}

void AvatarBorderStoreBox::OnAddEvent() {
    BaseView::OnAddEvent();
    if (PaginationBox* pager = _paginationBox.Get()) {
        _subscriptions.Add(
            pager->OnUpdatePageHandler.Subscribe([this](int32_t page) { LoadBorder(page); }));
    }
}

void AvatarBorderStoreBox::ShowLoading(bool shown) {
    if (engine::SceneObject* loading = _loadingObject.Get()) {
        loading->SetActive(shown);
    }
}

// The references go null for rows destroyed elsewhere, so those are skipped and just dropped from
// the list.
void AvatarBorderStoreBox::ClearItems() {
    for (auto& row : _avatarBorders) {
        if (AvatarBorderStoreItem* item = row.Get()) {
            engine::Destroy(item->Object());
        }
    }
    _avatarBorders.clear();
}

void AvatarBorderStoreBox::LoadBorder(int32_t pageIndex) {
    // The old rows go before the answer comes, so a failed load leaves the list empty.
    ClearItems();
    ShowLoading(true);
    const uint64_t request = ++_request;
    engine::Ref<AvatarBorderStoreBox> self(this);
    // Gives the box only while it still exists and no newer request has been made. The failure
    // callback uses it too, or a late error would hide the loading mark of the newer request.
    auto current = [self, request]() -> AvatarBorderStoreBox* {
        AvatarBorderStoreBox* box = self.Get();
        return box != nullptr && box->_request == request ? box : nullptr;
    };
    BorderService::Instance().GetBorderShops(
        pageIndex, LIMIT(),
        [current, pageIndex](bool, const BorderService::ShopBorderPage& page) {
            if (AvatarBorderStoreBox* box = current()) {
                box->ShowPage(pageIndex, page);
            }
        },
        [current](const std::string&) {
            if (AvatarBorderStoreBox* box = current()) {
                box->ShowLoading(false);
            }
        });
}

void AvatarBorderStoreBox::ShowPage(int32_t pageIndex, const BorderService::ShopBorderPage& page) {
    ShowLoading(false);
    AvatarBorderStoreItem* base = _baseAvatarBorderStoreItem.Get();
    if (base != nullptr) {
        // LIMIT must stay a multiple of COLUMNS for the rows to fill evenly: 18 / 6 gives 3 rows
        // of height 160, 24 / 6 gives 4 rows of height 120.
        const int32_t rows = LIMIT() / COLUMNS;
        const float cellHeight = LIST_HEIGHT / static_cast<float>(rows);
        int32_t index = 0;
        for (const auto& border : page.datas) {
            AvatarBorderStoreItem* item = EngineUtils::Clone(*base);
            item->Object().SetName(border.id);
            if (auto* rect = item->Object().GetComponent<engine::RectTransform>()) {
                const float column = static_cast<float>(index % COLUMNS);
                const float row = static_cast<float>(index / COLUMNS);
                // Centres the grid on the anchor, with row 0 at the top. With 3 rows, index 7 is
                // column 1, row 1: x = (1 - 2.5) * 170 = -255 and y = (1 - 1) * 160 = 0.
                rect->SetAnchoredPosition(
                    {(column - (COLUMNS - 1) / 2.0f) * CELL_WIDTH,
                     ((static_cast<float>(rows) - 1) / 2.0f - row) * cellHeight});
            }
            item->SetData(border);
            _avatarBorders.emplace_back(item);
            ++index;
        }
    }
    // Runs even without an item template, so the pager still follows the answer.
    if (PaginationBox* pager = _paginationBox.Get()) {
        pager->SetData(pageIndex, page.total, LIMIT());
    }
}

}  // namespace krvo
