// Single-instance base of a view placed in scenes (GameSound): the first copy created becomes
// Instance(); it survives scene changes only when kept (SetKeep before its creation hook, in
// the builder). A later copy destroys its whole object while the instance lives; a destroyed
// instance counts as none, so the copy in the next scene takes over. Main thread only.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

template <class T>
class ComponentInstance : public BaseView {
public:
    [[nodiscard]] static T* Instance() { return _instance.Get(); }

    void SetKeep(bool keep) { _keep = keep; }

protected:
    ComponentInstance() = default;

    void OnCreate() final {
        if (_instance) {
            engine::Destroy(Object());
            return;
        }
        T* found = engine::FindObjectOfType<T>();
        _instance = found ? found : Object().GetComponent<T>();
        if (_keep) {
            _instance->Object().SetPersistent(true);
        }
        OnAwake();
    }

    virtual void OnAwake() {}

    bool _keep = false;

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace krvo
