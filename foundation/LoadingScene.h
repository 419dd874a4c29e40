// A loading screen placed in a scene: after a pause it loads the named scene asynchronously,
// shows the progress in an image's fill, and once the scene is ready (and a second pause has
// passed) reports it and, unless told to wait for NextScene(), lets the scene replace this one.
// Main thread only; the object owns it and its routine.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/ui/Image.h"

namespace krvo {

class LoadingScene : public engine::Component {
public:
    struct Fields {
        std::string sceneName;
        bool autoNextScene = true;
        float beginTimeDelay = 1.0f;
        float nextSceneTimeDelay = 1.0f;
        engine::Image* percentImage = nullptr;
    };

    LoadingScene() = default;
    explicit LoadingScene(Fields fields);

    engine::Event<> LoadingSceneCompleteHandler;

    [[nodiscard]] float Percent() const { return _percent; }
    // Also the image's fill.
    void SetPercent(float percent);
    // For a loader that does not move on by itself: lets the ready scene replace this one.
    void NextScene();

protected:
    void OnFirstFrame() override;
    virtual void OnLoadingSceneComplete();

private:
    engine::Routine LoadAsync();

    std::string _sceneName;
    bool _autoNextScene = true;
    float _beginTimeDelay = 1.0f;
    float _nextSceneTimeDelay = 1.0f;
    engine::Ref<engine::Image> _PercentImage;
    engine::AsyncLoad _async;
    float _percent = 0.0f;
    bool _completed = false;
};

}  // namespace krvo
