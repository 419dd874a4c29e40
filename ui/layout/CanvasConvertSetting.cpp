/*
 * Finds the shared settings object on demand: a cached component is returned as it is, otherwise
 * the template is instantiated, made persistent and cached.
 */
#include "ui/layout/CanvasConvertSetting.h"

#include "foundation/Error.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace krvo {
namespace {

engine::Ref<CanvasConvertSetting> g_instance;

}  // namespace

CanvasConvertSetting& CanvasConvertSetting::Instance() {
    if (CanvasConvertSetting* loaded = g_instance.Get()) {
        return *loaded;
    }
    const std::optional<engine::Template> asset = engine::Resources::Load(SETTING_PATH);
    if (!asset) {
        throw Error("CanvasConvertSetting not found!!!");
    }
    engine::SceneObject& object = engine::Instantiate(*asset);
    object.SetPersistent(true);
    CanvasConvertSetting* setting = object.GetComponent<CanvasConvertSetting>();
    if (setting == nullptr) {
        // The object is already persistent here, so without this it would outlive the failed call.
        engine::Destroy(object);
        throw Error("CanvasConvertSetting not found!!!");
    }
    // Cached only after both checks, so a failed call can be tried again.
    g_instance = setting;
    return *setting;
}

}  // namespace krvo
