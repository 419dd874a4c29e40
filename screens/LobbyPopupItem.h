// One row of the lobby's table list: the table's id, game type, bet and seats, with join and
// watch buttons. The row refers to a copy of the listed table (the table manager's list may be
// replaced under it). Main thread only; the lobby owns the row's object.
#pragma once

#include <array>
#include <string>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "table/Table.h"
#include "ui/boxes/ChipBox.h"

namespace krvo {

class LobbyPopupItem : public BaseView {
public:
    static constexpr const char* EMPTY_SPRITE = "Lobby/SeatEmpty";
    static constexpr const char* FULL_SPRITE = "Lobby/SeatFull";

    krvo::Table Table;

    void UpdateData(const krvo::Table& table);
    void UpdateView();
    void Dispose();

    // What the template sets.
    void SetParts(engine::Text* idText, engine::Text* titleText, ChipBox* chipBox,
                  std::array<engine::Image*, 4> seats, engine::Button* join, engine::Button* view);

protected:
    void OnAddEvent() override;

private:
    void OnClickJoin();
    void OnClickView();

    engine::Ref<engine::Text> _idText;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<ChipBox> _chipBox;
    std::array<engine::Ref<engine::Image>, 4> _playerImage;
    engine::Ref<engine::Button> _joinButton;
    engine::Ref<engine::Button> _viewButton;
};

}  // namespace krvo
