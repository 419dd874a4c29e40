// Placed in a scene: on its first frame asks SceneLoader for the named scene (asynchronously,
// replacing the loaded scenes). Main thread only; the object owns it.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace krvo {

class LoadScene : public engine::Component {
public:
    LoadScene() = default;
    explicit LoadScene(std::string name) : _name(std::move(name)) {}

    [[nodiscard]] const std::string& Name() const { return _name; }

protected:
    void OnFirstFrame() override;

private:
    std::string _name;
};

}  // namespace krvo
