/*
 * Runs a loading screen as one routine: the first frame empties the bar and starts LoadAsync(),
 * which holds back the scene's activation and polls its progress frame by frame. The load handle
 * and the percentage are members because NextScene() uses both from outside the routine.
 */
#include "foundation/LoadingScene.h"

#include "foundation/SceneLoader.h"
#include "platform/engine/Time.h"

namespace krvo {

LoadingScene::LoadingScene(Fields fields)
    : _sceneName(std::move(fields.sceneName)),
      _autoNextScene(fields.autoNextScene),
      _beginTimeDelay(fields.beginTimeDelay),
      _nextSceneTimeDelay(fields.nextSceneTimeDelay),
      _PercentImage(fields.percentImage) {}

void LoadingScene::SetPercent(float percent) {
    _percent = percent;
    // The image is optional; the percentage is stored either way.
    if (engine::Image* image = _PercentImage.Get()) {
        image->SetFillAmount(percent);
    }
}

void LoadingScene::OnFirstFrame() {
    SetPercent(0.0f);
    engine::Time::SetTargetFrameRate(60);
    StartRoutine(LoadAsync());
}

engine::Routine LoadingScene::LoadAsync() {
    co_await engine::Wait::Seconds(_beginTimeDelay);
    _async = engine::Scenes::LoadAsync(_sceneName, engine::LoadMode::Single);
    // Held before the first poll, so the scene cannot take over before completion is reported.
    _async.SetAllowActivation(false);
    while (!_async.IsDone()) {
        const float progress = _async.Progress();
        // The bar only moves forward here: at 0.5, a reading of 0.4 changes nothing.
        if (progress > _percent) {
            SetPercent(progress);
        }
        // Reported once: a loader waiting for NextScene() stays held at this point.
        if (progress >= SceneLoader::ACTIVATION_PROGRESS && !_async.AllowActivation() &&
            !_completed) {
            _completed = true;
            SetPercent(1.0f);
            co_await engine::Wait::Seconds(_nextSceneTimeDelay);
            OnLoadingSceneComplete();
            if (_autoNextScene) {
                _async.SetAllowActivation(true);
            }
        }
        co_await engine::Wait::Frame();
    }
}

void LoadingScene::OnLoadingSceneComplete() {
    LoadingSceneCompleteHandler.Raise();
}

void LoadingScene::NextScene() {
    // The exact comparison works because LoadAsync() stores the literal 1.0f.
    if (_percent == 1.0f) {
        _async.SetAllowActivation(true);
    }
}

}  // namespace krvo
