// The root view of the scene "Config": once the web-service client reports the backend
// available it runs the start-up sequence (language package, remote configuration, border
// asset bundle, maintenance check, version check) and 3 s after the checks pass hands over to
// the controller's StartGame. A fake progress bar creeps meanwhile. Every availability report
// starts the sequence again from the language step; the replies of an earlier run are then
// dropped, so only one sequence runs at a time. Main thread only; the scene owns the view.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/BaseSceneView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class ConfigView : public BaseSceneView {
public:
    static constexpr const char* FAKE_LOADING_TWEEN_ID = "SetFakeLoading";
    static constexpr float START_GAME_DELAY = 3.0f;

    // What the scene sets: the status line and the bar whose fill shows the progress.
    void SetStatusText(engine::Text* text) { _statusText = text; }
    void SetLoadingBar(engine::Image* bar) { _loadingBar = bar; }

    // Starts the sequence from the language step, only while the backend is available.
    void ProcessInit();
    void LoadComplete();
    void LoadFailed();
    void SetStatusTextByLanguageKey(const std::string& key);
    // Tweens the bar's fill from where it is to `percent` over `time` seconds.
    void SetFakeLoading(float percent, float time);
    void QorvexAvailableHandler(bool available);

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    // The steps after the language package; each drops a reply of an earlier run.
    void OnLanguageLoaded(uint64_t run);
    void OnConfigLoaded(uint64_t run);
    void OnBundleFailed(uint64_t run, const std::string& message);
    // storeVersion: the Android version of the record held when the checks began.
    void OnMaintenanceChecked(bool isTurnOn, const std::optional<std::string>& storeVersion,
                              uint64_t run);
    void StartGameLater(uint64_t run);
    // Calls step(view) later, while the view lives and `run` is still the current run.
    template <class Step>
    auto Guard(uint64_t run, Step step);

    engine::Ref<engine::Text> _statusText;
    engine::Ref<engine::Image> _loadingBar;
    uint64_t _run = 0;
};

}  // namespace krvo
