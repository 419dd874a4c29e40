// The staff console's entry: the component of the console's first scene. The first one lives
// for the whole run and loads "BO_Login" at once; a later copy removes its own object. Main
// thread only; Instance() is null before the first controller is made.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace krvo {

class BO_AppController : public engine::Component {
public:
    static constexpr const char* LOGIN_SCENE = "BO_Login";
    static constexpr const char* HOME_SCENE = "BO_Home";

    [[nodiscard]] static BO_AppController* Instance() { return _instance.Get(); }

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<BO_AppController> _instance;
};

}  // namespace krvo
