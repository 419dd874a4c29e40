// Puts the background picture of the table's variant ("Background/Background_<n>") behind the
// scene, stretched to its parent, in place of the placeholder. The scene owns it and the copy.
// Main thread only.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

class BackgroundInGame : public engine::Component {
public:
    static constexpr const char* DEFAULT_ID = "Background_1";
    static constexpr const char* RESOURCE_FOLDER = "Background/";

    void SetDummyBackground(engine::SceneObject* dummy) { _dummyBackground = dummy; }
    // The picture id of a variant's background: one of the five ids, else the default.
    [[nodiscard]] static std::string BackgroundId(const std::string& background);
    [[nodiscard]] engine::SceneObject* Shown() const { return _shown.Get(); }

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<engine::SceneObject> _dummyBackground;
    engine::Ref<engine::SceneObject> _shown;
};

// Registers the five background templates, each a full picture of its own colour.
void RegisterBackgroundTemplates();

}  // namespace krvo
