// Single-instance base of components placed in a scene or template (ads, sign-in helpers,
// reward effects): the first copy to be created becomes Instance() and persistent; every later
// copy destroys its whole object in its creation hook, before its OnAwake. A destroyed instance
// counts as none, so the next copy created takes over. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

template <class T>
class SingletonTemplate : public engine::Component {
public:
    [[nodiscard]] static T* Instance() { return _instance.Get(); }

protected:
    SingletonTemplate() = default;

    void OnCreate() override {
        if (_instance) {
            engine::Destroy(Object());
            return;
        }
        _instance = Object().GetComponent<T>();
        Object().SetPersistent(true);
        OnAwake();
    }

    // The claimed instance's set-up.
    virtual void OnAwake() {}

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace krvo
