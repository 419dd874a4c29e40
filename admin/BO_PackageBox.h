// The console's package list editor: chip and gem lines added, edited, deleted and cleared;
// what it hands out leaves out the lines whose amount is not above 0. Main thread only; the
// popup that holds it owns the rows and the packages.
#pragma once

#include <memory>
#include <vector>

#include "admin/BO_PackageBoxItem.h"
#include "backend/PackageData.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class BO_PackageBox : public BaseComponent {
public:
    void SetData(const std::vector<PackageData>& packages);
    [[nodiscard]] std::vector<PackageData> GetPackageData() const;
    void AddNew();
    void Clear();
    [[nodiscard]] std::vector<BO_PackageBoxItem*> Rows() const;

    // What the template sets.
    void SetParts(BO_PackageBoxItem* row, engine::Button* add, engine::Button* clear,
                  bool isEditor = true);

protected:
    void OnAddEvent() override;

private:
    void Rebuild();
    void AddRow(const std::shared_ptr<PackageData>& package);
    void DestroyRows();
    void DeleteRow(BO_PackageBoxItem& row);
    void SetButtons();

    bool _isEditor = true;
    engine::Ref<BO_PackageBoxItem> _baseBO_PackageBoxItem;
    engine::Ref<engine::Button> _addButton;
    engine::Ref<engine::Button> _clearButton;
    std::vector<engine::Ref<BO_PackageBoxItem>> _items;
    std::vector<std::shared_ptr<PackageData>> _packageDatas;
};

}  // namespace krvo
