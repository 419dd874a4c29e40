/*
 * Keeps templates and sprite paths in the current Engine, keyed by path, and turns a template into
 * a live object tree. Register stores a builder, Load wraps the stored entry in a Template, and
 * both Instantiate overloads pass it to InstantiateTree, which runs the builder and then activates
 * the result. Registering a bad name throws, while loading one logs a warning and returns nothing.
 */
#include "platform/engine/Resources.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Error.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/SceneObject.h"

namespace engine {

// The ".." test matches anywhere, so "a..b" is refused as well as "../a".
bool Resources::IsSafeName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

void Resources::Register(std::string path, TemplateBuilder builder) {
    Engine& engine = Engine::Require();
    if (!IsSafeName(path) || !builder) {
        throw Error("Resources::Register needs a safe path and a builder");
    }
    if (engine._templates.contains(path)) {
        throw Error("Resources::Register: '" + path + "' is already registered");
    }
    // The entry copies `path` before the next line moves it into the map key; swapping the two
    // would store an emptied path.
    auto entry = std::make_shared<const Template::Entry>(Template::Entry{path, std::move(builder)});
    engine._templates.emplace(std::move(path), std::move(entry));
}

bool Resources::Exists(std::string_view path) {
    // Without an Engine the answer is false, whereas Load throws.
    const Engine* engine = Engine::Current();
    return engine && IsSafeName(path) && engine->_templates.find(path) != engine->_templates.end();
}

std::optional<Template> Resources::Load(std::string_view path) {
    const Engine& engine = Engine::Require();
    if (!IsSafeName(path)) {
        Log::Warning("Resources: refused an unsafe resource name");
        return std::nullopt;
    }
    const auto it = engine._templates.find(path);
    // An unknown path gives nullopt with no log line, so callers can probe for optional resources.
    if (it == engine._templates.end()) {
        return std::nullopt;
    }
    return Template(it->second);
}

void Resources::RegisterSprite(std::string path) {
    Engine& engine = Engine::Require();
    if (!IsSafeName(path)) {
        throw Error("Resources::RegisterSprite needs a safe path");
    }
    // Unlike Register, a repeated path is not an error here.
    engine._sprites.insert(std::move(path));
}

std::optional<Sprite> Resources::LoadSprite(std::string_view path) {
    const Engine& engine = Engine::Require();
    if (!IsSafeName(path)) {
        Log::Warning("Resources: refused an unsafe sprite name");
        return std::nullopt;
    }
    const auto it = engine._sprites.find(path);
    if (it == engine._sprites.end()) {
        return std::nullopt;
    }
    return Sprite{*it};
}

SceneObject& Instantiate(const Template& source, SceneObject* parent) {
    AssertMainThread();
    // nullopt keeps whatever active state the builder gave the root.
    return Engine::Require().InstantiateTree(source, parent, std::nullopt);
}

SceneObject& Instantiate(const Template& source, SceneObject* parent, bool active) {
    AssertMainThread();
    return Engine::Require().InstantiateTree(source, parent, active);
}

SceneObject& Engine::InstantiateTree(const Template& source, SceneObject* parent,
                                     std::optional<bool> active) {
    const std::string& path = source.Path();
    // The root is named after the last path part: "UI/Button" gives "Button".
    const size_t slash = path.rfind('/');
    SceneObject& root =
        NewObject(slash == std::string::npos ? path : path.substr(slash + 1), parent, true);
    // Set before the builder runs, so the builder already sees the root's template.
    root._sourceTemplate = source;
    try {
        source._entry->builder(root);
    } catch (...) {
        // Removes the half-built tree before the exception reaches the caller.
        DiscardImmediately(root);
        throw;
    }
    // Configuration time: the tree is complete and no creation hook has run yet.
    ConfigureTree(root);
    // Tests whether a value was passed, not the value itself, so an explicit false gets in and
    // turns the root off. This has to precede RefreshActivation, which acts on the final state.
    if (active) {
        root._activeSelf = *active;
    }
    root._detached = false;
    // The builder or the configuration step may have destroyed the root; it is then not activated,
    // yet the reference is still returned.
    if (!root._destroyed) {
        root.RefreshActivation();
    }
    return root;
}

}  // namespace engine
