// SingletonTemplate's first-copy-wins rule on a BaseView (banner ads, chat layer, hot news,
// the dice room controller). A later copy destroys its whole object in its creation hook,
// before any of its BaseView hooks. Main thread only.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

template <class T>
class SingletonTemplateBaseView : public BaseView {
public:
    [[nodiscard]] static T* Instance() { return _instance.Get(); }

protected:
    SingletonTemplateBaseView() = default;

    void OnCreate() override {
        if (_instance) {
            engine::Destroy(Object());
            return;
        }
        _instance = Object().GetComponent<T>();
        Object().SetPersistent(true);
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace krvo
