/*
 * Turns a reward id into a scene object: a plain id is looked up among the item templates and
 * copied under the parent, while a failed step logs and returns before anything is created.
 */
#include "table/ItemStorage.h"

#include "foundation/EngineUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace krvo {

engine::SceneObject* ItemStorage::LoadItem(const std::string& id, engine::SceneObject* parent) {
    // Item ids come from the server's reward lists.
    if (!engine::Resources::IsSafeName(id) || id.find('/') != std::string::npos) {
        engine::Log::Warning("[Items] refused the item id " + id);
        return nullptr;
    }
    // The id is a single path segment here.
    const std::optional<engine::Template> item = engine::Resources::Load("Items/" + id);
    if (!item) {
        engine::Log::Warning("[Items] no item template for " + id);
        return nullptr;
    }
    engine::SceneObject& copy = engine::Instantiate(*item, parent);
    EngineUtils::ResetTransform(copy.GetTransform());
    return &copy;
}

}  // namespace krvo
