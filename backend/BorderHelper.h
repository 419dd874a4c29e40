// Makes avatar border objects: from the downloaded border bundle while one is loaded, else from
// the templates under "Borders/", with "Borders/border_default" when the wanted one is missing.
// Main thread only; the new object sits at the scene root and belongs to the scene.
#pragma once
#include <string>

namespace engine {
class SceneObject;
}

namespace krvo {

class BorderHelper {
public:
    static constexpr const char* BORDER_RESOURCE_FOLDER = "Borders/";
    static constexpr const char* BORDER_DEFAULT = "border_default";

    // Null only when even the default template is missing.
    static engine::SceneObject* SpawnBorder(const std::string& id);
};

}  // namespace krvo
