/*
 * Keeps two lists side by side, the packages and the rows that show them. A row shares its package
 * through a shared pointer, so an edit typed in the row is already in the list that GetPackageData
 * reads. SetData copies the caller's packages in and rebuilds the rows from the template row,
 * while AddNew, Clear and DeleteRow change both lists together. SetParts has to come first:
 * without a template no row is made, although the packages are still kept.
 */
#include "admin/BO_PackageBox.h"

#include <algorithm>

#include "admin/BO_PackageBoxItem.h"
#include "foundation/EngineUtils.h"

namespace krvo {

void BO_PackageBox::SetParts(BO_PackageBoxItem* row, engine::Button* add, engine::Button* clear,
                             bool isEditor) {
    _baseBO_PackageBoxItem = row;
    _addButton = add;
    _clearButton = clear;
    _isEditor = isEditor;
    if (row != nullptr) {
        row->Object().SetActive(false);
    }
    SetButtons();
}

void BO_PackageBox::SetButtons() {
    if (engine::Button* add = _addButton.Get()) {
        add->SetInteractable(_isEditor);
    }
    if (engine::Button* clear = _clearButton.Get()) {
        clear->SetInteractable(_isEditor);
    }
}

// Subscribes only to the buttons known at this moment, so SetParts has to run before it.
void BO_PackageBox::OnAddEvent() {
    if (engine::Button* add = _addButton.Get()) {
        _subscriptions.Add(add->OnClick.Subscribe([this] { AddNew(); }));
    }
    if (engine::Button* clear = _clearButton.Get()) {
        _subscriptions.Add(clear->OnClick.Subscribe([this] { Clear(); }));
    }
}

void BO_PackageBox::SetData(const std::vector<PackageData>& packages) {
    _packageDatas.clear();
    for (const PackageData& package : packages) {
        // A fresh copy for each line, so edits in the rows never reach the caller's vector.
        _packageDatas.push_back(std::make_shared<PackageData>(package));
    }
    Rebuild();
    SetButtons();
}

std::vector<PackageData> BO_PackageBox::GetPackageData() const {
    std::vector<PackageData> chosen;
    for (const std::shared_ptr<PackageData>& package : _packageDatas) {
        // A line from AddNew starts at 0 and is left out until an amount is typed: amounts 500, 0
        // and 20 give two packages.
        if (package->value > 0) {
            chosen.push_back(*package);
        }
    }
    return chosen;
}

std::vector<BO_PackageBoxItem*> BO_PackageBox::Rows() const {
    std::vector<BO_PackageBoxItem*> rows;
    for (const engine::Ref<BO_PackageBoxItem>& row : _items) {
        if (BO_PackageBoxItem* live = row.Get()) {
            rows.push_back(live);
        }
    }
    return rows;
}

void BO_PackageBox::DestroyRows() {
    for (const engine::Ref<BO_PackageBoxItem>& row : _items) {
        if (BO_PackageBoxItem* live = row.Get()) {
            engine::Destroy(live->Object());
        }
    }
    _items.clear();
}

void BO_PackageBox::Rebuild() {
    // The old rows go first; otherwise each rebuild would add a second row for the same package.
    DestroyRows();
    for (const std::shared_ptr<PackageData>& package : _packageDatas) {
        AddRow(package);
    }
}

void BO_PackageBox::AddRow(const std::shared_ptr<PackageData>& package) {
    const BO_PackageBoxItem* base = _baseBO_PackageBoxItem.Get();
    if (base == nullptr) {
        return;
    }
    BO_PackageBoxItem* row = EngineUtils::Clone(*base);
    // The row's handler holds a reference to the box and looks it up on each call, so a deletion
    // does nothing once the box is gone.
    engine::Ref<BO_PackageBox> self(this);
    row->OnDeleteItemHandler = [self](BO_PackageBoxItem& item) {
        if (BO_PackageBox* box = self.Get()) {
            box->DeleteRow(item);
        }
    };
    row->SetData(package, _isEditor);
    _items.emplace_back(row);
}

void BO_PackageBox::AddNew() {
    auto package = std::make_shared<PackageData>();
    package->type = PackageData::CHIP;
    package->value = 0;
    _packageDatas.push_back(package);
    AddRow(package);
}

void BO_PackageBox::Clear() {
    DestroyRows();
    _packageDatas.clear();
}

void BO_PackageBox::DeleteRow(BO_PackageBoxItem& row) {
    // Shared pointers compare by address, so of two lines with the same type and amount only this
    // row's own package is erased. It is done while the row still exists, because Data() reads the
    // pointer from it.
    std::erase(_packageDatas, row.Data());
    std::erase_if(
        _items, [&row](const engine::Ref<BO_PackageBoxItem>& item) { return item.Get() == &row; });
    engine::Destroy(row.Object());
}

}  // namespace krvo
