/*
 * Binds one row of fields to a shared PackageData and writes edits straight into it, so the holder
 * of the same pointer sees them without asking the row. SetData stores the package and fills the
 * fields; a typed amount or a picked type changes the package and then goes back through
 * UpdateContent, which redraws the row from it.
 */
#include "admin/BO_PackageBoxItem.h"

#include <algorithm>

#include "admin/BO_Parse.h"
#include "foundation/NumberFormat.h"

namespace krvo {

void BO_PackageBoxItem::SetParts(engine::Dropdown* type, engine::InputField* value,
                                 engine::Button* remove) {
    _typeDropdown = type;
    _valueInputField = value;
    _deleteButton = remove;
    if (type != nullptr) {
        type->SetOptions(PackageData::ALL_TYPE());
    }
}

int BO_PackageBoxItem::GetTypeIndex(const std::string& type) {
    const std::vector<std::string>& all = PackageData::ALL_TYPE();
    const auto found = std::find(all.begin(), all.end(), type);
    // An unlisted type gives -1, which UpdateContent raises to 0 for display.
    return found == all.end() ? -1 : static_cast<int>(found - all.begin());
}

void BO_PackageBoxItem::SetData(std::shared_ptr<PackageData> data, bool isEditor) {
    _data = std::move(data);
    _isEditor = isEditor;
    UpdateContent();
}

void BO_PackageBoxItem::UpdateContent() {
    if (!_data) {
        return;
    }
    _filling = true;
    // Only the display falls back to the first option: an unknown type stays in the package until
    // an option is picked.
    if (engine::Dropdown* type = _typeDropdown.Get()) {
        // The engine's dropdown always holds an option; an unknown type shows the first.
        type->SetValue(std::max(GetTypeIndex(_data->type), 0), false);
        type->SetInteractable(_isEditor);
    }
    if (engine::InputField* value = _valueInputField.Get()) {
        value->SetText(NumberFormat::N0(_data->value));
        value->SetInteractable(_isEditor);
    }
    _filling = false;
}

void BO_PackageBoxItem::ValueTyped(const std::string& text) {
    if (_filling || !_data) {
        return;
    }
    std::string plain = text;
    // Parsing refuses commas, so the grouping shown in the field is taken out first: "1,2345"
    // becomes "12345", is stored as 12345 and is shown again as "12,345". An empty or unreadable
    // text stores 0.
    std::erase(plain, ',');
    _data->value = BO_Parse::Int64(plain).value_or(0);
    UpdateContent();
}

// Subscribes to the parts present now, so SetParts has to come before it.
void BO_PackageBoxItem::OnAddEvent() {
    if (engine::InputField* value = _valueInputField.Get()) {
        _subscriptions.Add(
            value->OnValueChanged.Subscribe([this](const std::string& text) { ValueTyped(text); }));
    }
    if (engine::Dropdown* type = _typeDropdown.Get()) {
        _subscriptions.Add(type->OnValueChanged.Subscribe([this](int index) {
            const std::vector<std::string>& all = PackageData::ALL_TYPE();
            // The index is checked against the type list before use, so a value outside it leaves
            // the package unchanged.
            if (_data && index >= 0 && static_cast<size_t>(index) < all.size()) {
                _data->type = all[static_cast<size_t>(index)];
                UpdateContent();
            }
        }));
    }
    if (engine::Button* remove = _deleteButton.Get()) {
        _subscriptions.Add(remove->OnClick.Subscribe([this] {
            // The handler is empty until the holder sets it, and calling an empty std::function
            // would throw.
            if (OnDeleteItemHandler) {
                OnDeleteItemHandler(*this);
            }
        }));
    }
}

}  // namespace krvo
