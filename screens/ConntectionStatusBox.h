// The badge that shows while the app is not fully connected (realtime logged in and the web
// services loaded): checked each second, at start and on every connection change. Main thread
// only; the object owns it.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class ConntectionStatusBox : public BaseView {
public:
    void UpdateStatus();

    void SetParts(engine::SceneObject* root, engine::Text* status) {
        _root = root;
        _status = status;
    }

protected:
    void OnCreate() override;
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Routine EverySecond();

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Text> _status;
};

}  // namespace krvo
