// The console's transactions of one account, 50 a page from the newest: first, previous (never
// below page 0), next and go-to. Main thread only; the popup controller owns it and its rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "admin/BO_TransactionItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class BO_TransactionPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "BO_TransactionPopup";
    static constexpr int32_t PAGE_SIZE = 50;

    static BO_TransactionPopup* ShowPopup(const std::string& targetId);
    static void HidePopup();

    [[nodiscard]] int32_t Page() const { return _page; }
    [[nodiscard]] std::vector<BO_TransactionItem*> Rows() const;

    // What the template sets.
    void SetParts(BO_TransactionItem* row, engine::Button* first, engine::Button* prev,
                  engine::Button* next, engine::Button* go, engine::InputField* page) {
        _baseTransactionItem = row;
        _firstButton = first;
        _prevButton = prev;
        _nextButton = next;
        _gotoButton = go;
        _pageInputField = page;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnHide() override;
    void OnAddEvent() override;

private:
    void WritePage();
    void Load();
    void ClearRows();

    engine::Ref<BO_TransactionItem> _baseTransactionItem;
    engine::Ref<engine::Button> _firstButton;
    engine::Ref<engine::Button> _prevButton;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Button> _gotoButton;
    engine::Ref<engine::InputField> _pageInputField;
    std::string _targetId;
    int32_t _page = 0;
    std::vector<engine::Ref<BO_TransactionItem>> _transactions;
    // Only the newest load fills the list.
    uint64_t _loadNumber = 0;
};

}  // namespace krvo
