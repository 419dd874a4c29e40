// Templates and sprites registered by resource path ("Popups/ConfirmPopup"), and Instantiate.
//
// A template's builder fills a fresh, not yet active root object; when it returns, OnConfigure
// runs on every component of the tree, then the tree enters the scene and its creation and
// enable hooks run. Live objects are never deep-copied: an instance remembers its template
// (SceneObject::SourceTemplate), and copying an instance means instantiating that template again.
// Registrations belong to the current Engine. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Template.h"

namespace engine {

class SceneObject;

// A sprite is a name, resolved by a renderer when one is attached.
struct Sprite {
    std::string name;
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

class Resources {
public:
    // Throws Error for an unsafe path or one already registered.
    static void Register(std::string path, TemplateBuilder builder);
    [[nodiscard]] static bool Exists(std::string_view path);
    // The template, or nothing (unknown or unsafe path; an unsafe one is logged).
    [[nodiscard]] static std::optional<Template> Load(std::string_view path);

    static void RegisterSprite(std::string path);
    [[nodiscard]] static std::optional<Sprite> LoadSprite(std::string_view path);

    // False for an empty name, a leading "/", "\", "..", or a NUL byte. Names that come from
    // outside (servers, stored data) must pass before they are looked up.
    [[nodiscard]] static bool IsSafeName(std::string_view name);
};

// Builds a fresh copy of the template under parent (nullptr: the scene root). The root is named
// after the last segment of the path unless the builder names it. Exceptions from the builder
// propagate after the partial tree is discarded.
SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr);
// The same, with the new root's own active switch set to active before the tree enters the
// scene: with false no creation or enable hook runs until the copy is switched on, so a caller
// can place it first.
SceneObject& Instantiate(const Template& source, SceneObject* parent, bool active);

}  // namespace engine
