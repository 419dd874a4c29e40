// The table info box of the table scene: table number, game type, variant and bet, and the
// number of watchers as they come and go. The scene owns it. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class TableInfoBox : public BaseView {
public:
    // What the scene sets.
    struct Parts {
        engine::Text* tableIdText = nullptr;
        engine::Text* gameTypeText = nullptr;
        engine::Text* tableTypeText = nullptr;
        engine::Text* viewText = nullptr;
    };
    void SetParts(const Parts& parts);

    // The text of a game type: 0 to 2 their names, any other nothing.
    [[nodiscard]] static std::string GameTypeText(int32_t gameType);

protected:
    void OnInit() override;
    void OnActive() override;
    void OnAddEvent() override;

private:
    void ShowSpectators(int32_t count);

    engine::Ref<engine::Text> _tableIdText;
    engine::Ref<engine::Text> _gameTypeText;
    engine::Ref<engine::Text> _tableTypeText;
    engine::Ref<engine::Text> _viewText;
};

}  // namespace krvo
