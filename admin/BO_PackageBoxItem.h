// One line of the console's package editor: its currency and its amount, typed with or without
// group separators and shown regrouped. Main thread only; the package box owns the row's object
// and the package it edits.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/PackageData.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class BO_PackageBoxItem : public BaseComponent {
public:
    std::function<void(BO_PackageBoxItem&)> OnDeleteItemHandler;

    void SetData(std::shared_ptr<PackageData> data, bool isEditor);
    void UpdateContent();
    [[nodiscard]] static int GetTypeIndex(const std::string& type);
    [[nodiscard]] const std::shared_ptr<PackageData>& Data() const { return _data; }

    // What the template sets.
    void SetParts(engine::Dropdown* type, engine::InputField* value, engine::Button* remove);

protected:
    void OnAddEvent() override;

private:
    void ValueTyped(const std::string& text);

    engine::Ref<engine::Dropdown> _typeDropdown;
    engine::Ref<engine::InputField> _valueInputField;
    engine::Ref<engine::Button> _deleteButton;
    std::shared_ptr<PackageData> _data;
    bool _isEditor = true;
    // Set while the row writes its own field, so that the write is not read back as typing.
    bool _filling = false;
};

}  // namespace krvo
