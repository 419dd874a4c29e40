// The table's button bar: take and pass on the player's turn, the automatic pass when nothing
// in the hand beats the last play, the sort button switching the two hand orders, dropping
// the selection, and the exit (leave after this game, or stop watching at once). The scene
// owns the bar and its buttons. Main thread only.
#pragma once

#include <optional>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "rules/CertificateHandType.h"
#include "table/GameMessages.h"

namespace krvo {

class InGameControl : public BaseView {
public:
    static constexpr float AUTO_PASS_MIN = 2.0f;
    static constexpr float AUTO_PASS_MAX = 4.0f;

    // What the scene sets.
    struct Parts {
        engine::Button* takeButton = nullptr;
        engine::Button* passButton = nullptr;
        engine::SceneObject* takePassPanel = nullptr;
        engine::Button* sortGroupButton = nullptr;
        engine::Button* downButton = nullptr;
        engine::Button* exitButton = nullptr;
        engine::SceneObject* exitStatus = nullptr;
        engine::Button* chatButton = nullptr;
        engine::Button* quickChatButton = nullptr;
    };
    void SetParts(const Parts& parts);

    [[nodiscard]] engine::Button* TakeButton() const { return _takeButton.Get(); }
    [[nodiscard]] engine::Button* PassButton() const { return _passButton.Get(); }
    [[nodiscard]] engine::Button* SortButton() const { return _sortGroupButton.Get(); }
    [[nodiscard]] engine::Button* DownButton() const { return _downButton.Get(); }
    [[nodiscard]] engine::Button* ExitButton() const { return _exitButton.Get(); }
    [[nodiscard]] bool IsPanelShown() const;
    [[nodiscard]] bool IsExitStatusShown() const;
    [[nodiscard]] bool IsAutoPassRunning() const { return _autoPassRoutine.IsRunning(); }

    void OnClickTake();
    void OnClickPass();
    void OnClickSort();
    void OnClickDown();
    void OnClickExit();
    void OnClickChat();
    void OnClickQuickChat();

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void OnTurn(const PlayerActiveMessage& message);
    void OnPlay();
    void HidePanel();
    void StopAutoPass();
    engine::Routine AutoPass(float delay);
    [[nodiscard]] static bool Shown(const engine::SceneObject* object);

    engine::Ref<engine::Button> _takeButton;
    engine::Ref<engine::Button> _passButton;
    engine::Ref<engine::SceneObject> _takePassPanel;
    engine::Ref<engine::Button> _sortGroupButton;
    engine::Ref<engine::Button> _downButton;
    engine::Ref<engine::Button> _exitButton;
    engine::Ref<engine::Button> _chatButton;
    engine::Ref<engine::Button> _quickChatButton;
    engine::Ref<engine::SceneObject> _exitStatus;
    bool _sortStraight = false;
    std::optional<CertificateHandType> _certifi;
    engine::RoutineHandle _autoPassRoutine;
    // A leave toggle was sent: its toast waits for the server's answer.
    bool _awaitingExitAnswer = false;
};

}  // namespace krvo
