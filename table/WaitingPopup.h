// The table's waiting popup between games: waiting for players, or for the key player to
// start, with a 10 s countdown once two players sit; the key player's start button may be
// pressed 3 s after the popup opened. Main thread only; the popup controller owns it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class Clock;

class WaitingPopup : public KRVO_BasePopup {
public:
    static constexpr std::string_view NAME = "WaitingPopup";
    static constexpr float ALLOW_START_SECONDS = 3.0f;
    static constexpr int64_t COUNTDOWN_MILLISECONDS = 10000;

    // The open one, or a new one; null without a popup controller.
    static WaitingPopup* ShowPopup();
    static void HidePopup();
    [[nodiscard]] static bool IsShown();

    // What the template sets.
    struct Parts {
        engine::Text* contentText = nullptr;
        engine::Button* startButton = nullptr;
        Clock* clockKey = nullptr;
        Clock* clock = nullptr;
    };
    void SetParts(const Parts& parts);

    [[nodiscard]] bool AllowStart() const { return _allowStart; }
    [[nodiscard]] bool StartTime() const { return _startTime; }
    [[nodiscard]] engine::Button* StartButton() const { return _startButton.Get(); }
    [[nodiscard]] Clock* ClockKey() const { return _clockKey.Get(); }
    [[nodiscard]] Clock* OtherClock() const { return _clock.Get(); }
    [[nodiscard]] engine::Text* ContentText() const { return _contentText.Get(); }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void UpdateButtons();
    void StartCountdown();
    void ResetCountdown();
    void OnStart();

    engine::Ref<engine::Text> _contentText;
    engine::Ref<engine::Button> _startButton;
    engine::Ref<Clock> _clockKey;
    engine::Ref<Clock> _clock;
    bool _allowStart = false;
    bool _startTime = false;
};

}  // namespace krvo
