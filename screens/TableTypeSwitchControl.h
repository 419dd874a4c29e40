// A two-state table-size switch: four seats ("Full") or two ("Solo"), with the matching label
// and seat objects. No screen places it yet. Main thread only; the object owns it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"
#include "table/TableCommand.h"
#include "ui/buttons/SwitchControl.h"

namespace krvo {

class TableTypeSwitchControl : public SwitchControl {
public:
    static constexpr std::array<TableType, 2> types{TableType::Full, TableType::Solo};

    TableType CurrentType = TableType::Full;
    int32_t _defaultIndex = 0;

    void SetCurrentIndex(int32_t index) override;

    // What the template sets.
    void SetParts(engine::Text* titleText, std::array<engine::SceneObject*, 4> players) {
        _titleText = titleText;
        for (size_t i = 0; i < players.size(); ++i)
            _playerObject[i] = players[i];
    }

protected:
    void OnInit() override;

private:
    void UpdateView();

    engine::Ref<engine::Text> _titleText;
    std::array<engine::Ref<engine::SceneObject>, 4> _playerObject;
};

}  // namespace krvo
