/*
 * Spawns a border by trying one source for the wanted id, the bundle or the built-in resources,
 * and then falls back to the built-in default. A loaded bundle that lacks the item is not followed
 * by a resource lookup for the same name.
 */
#include "backend/BorderHelper.h"

#include "backend/KRVO_AssetBundlesManager.h"
#include "foundation/AssetBundleHelper.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

namespace {

engine::SceneObject* SpawnResource(const std::string& name) {
    // Border ids come from servers and other players: one plain segment only.
    if (name.find('/') != std::string::npos || !engine::Resources::IsSafeName(name)) {
        // Null makes SpawnBorder log the name and go on to the default border, the same as a
        // missing template.
        return nullptr;
    }
    const std::optional<engine::Template> source =
        engine::Resources::Load(BorderHelper::BORDER_RESOURCE_FOLDER + name);
    return source ? &engine::Instantiate(*source) : nullptr;
}

}  // namespace

engine::SceneObject* BorderHelper::SpawnBorder(const std::string& id) {
    const std::string name = id.empty() ? BORDER_DEFAULT : id;
    engine::SceneObject* border = nullptr;
    const auto& bundle = KRVO_AssetBundlesManager::Instance().borderAssetBundle;
    if (bundle && bundle->IsLoaded()) {
        border = AssetBundleHelper::GetAssetBundleItem(*bundle, name);
        if (!border) {
            engine::Log::Error("not_found_border_assetbundle: " + name);
        }
    } else {
        border = SpawnResource(name);
        if (!border) {
            engine::Log::Error("not_found_border: " + name);
        }
    }
    if (!border) {
        // Comes from the resources even while the bundle is loaded.
        border = SpawnResource(BORDER_DEFAULT);
    }
    return border;
}

}  // namespace krvo
