// A node of the scene: a name, an own active switch, a parent, ordered children, a transform and
// components.
//
// A parent owns its children and its components; root objects are owned by the engine's current
// scene (or kept across scene loads when persistent). Create objects with CreateObject or
// Instantiate, remove them with Destroy. Hold an object beyond one call through Ref<SceneObject>.
// Changes during a traversal are safe: lookups and activation work on snapshots, and freeing
// happens at one point of the frame. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Error.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"

namespace engine {

class SceneObject : public Tracked {
public:
    ~SceneObject();

    [[nodiscard]] const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The object's text form in log lines: its name and its kind.
    [[nodiscard]] std::string ToString() const;

    [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    [[nodiscard]] bool IsDestroyed() const { return _destroyed; }

    [[nodiscard]] SceneObject* Parent() const { return _parent; }
    // Moves the object under parent (nullptr: the scene root), as its last child. With
    // worldPositionStays the world position, rotation and scale are kept. Throws Error when the
    // parent is the object itself or one of its descendants.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    [[nodiscard]] SceneObject& Root();

    [[nodiscard]] std::vector<SceneObject*> Children() const;
    [[nodiscard]] size_t ChildCount() const { return _children.size(); }
    // Throws Error when index is out of range.
    [[nodiscard]] SceneObject* GetChild(size_t index) const;
    // A direct child by name, or a descendant by a "/"-separated path; null when none.
    [[nodiscard]] SceneObject* FindChild(std::string_view nameOrPath) const;
    [[nodiscard]] size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);  // clamped to the last place
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }

    // Only root objects are kept across scene loads; on a child this reads and sets its root.
    [[nodiscard]] bool IsPersistent() const;
    void SetPersistent(bool persistent);

    [[nodiscard]] Transform& GetTransform() const { return *_transform; }
    // The template this object was instantiated from, if it is the root of an instance.
    [[nodiscard]] const std::optional<Template>& SourceTemplate() const { return _sourceTemplate; }

    // Adds a component. A Transform subclass replaces the object's transform (see Transform.h).
    template <class T, class... A>
    T& AddComponent(A&&... args);

    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const;

    // Every component in order, destroyed ones excluded.
    [[nodiscard]] std::vector<Component*> Components() const;

private:
    friend class Engine;
    friend class Component;
    friend SceneObject& CreateObject(std::string name, SceneObject* parent);
    friend SceneObject& Instantiate(const Template& source, SceneObject* parent);

    struct PassKey {};

public:
    SceneObject(PassKey, std::string name);

private:
    Component& AttachComponent(std::unique_ptr<Component> component);
    Transform& ReplaceTransform(std::unique_ptr<Transform> transform);
    void RefreshActivation();
    void BecomeActive();
    void BecomeInactive();
    [[nodiscard]] bool ComputeActiveInHierarchy() const;
    std::unique_ptr<SceneObject> DetachFromOwner();
    void ForEachInTree(bool includeInactive,
                       const std::function<bool(const SceneObject&)>& visit) const;

    std::string _name;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;  // the transform first
    Transform* _transform = nullptr;
    std::optional<Template> _sourceTemplate;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _persistent = false;
    bool _destroyed = false;
    bool _detached = false;   // being built by Instantiate, not yet in the scene
    bool _freeing = false;    // leaving its owner's list
    bool _hooksDone = false;  // its disable and destroy hooks have run
};

// Makes an object under parent, or at the root of the current scene. Throws Error when no
// Engine exists.
SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

// Deferred destroy: at once the target reads as destroyed (Refs empty, no more updates or
// routines); its disable and destroy hooks run and it is freed at the end of the frame.
void Destroy(SceneObject& object);
void Destroy(Component& component);
// Destroys the object once that much game time has passed (checked at the end of each frame).
void Destroy(SceneObject& object, double seconds);
// Runs the hooks and frees at once; only outside a frame and outside routines (tests).
void DestroyImmediate(SceneObject& object);

namespace detail {
// Every component in creation order; freed entries are null until the list is compacted.
const std::vector<Component*>& AllComponents();
}  // namespace detail

// Components on objects active in the hierarchy, in creation order.
template <class T>
[[nodiscard]] T* FindObjectOfType() {
    for (Component* c : detail::AllComponents()) {
        if (c && !c->IsDestroyed() && c->Object().ActiveInHierarchy()) {
            if (T* t = dynamic_cast<T*>(c)) {
                return t;
            }
        }
    }
    return nullptr;
}

template <class T>
[[nodiscard]] std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    for (Component* c : detail::AllComponents()) {
        if (c && !c->IsDestroyed() && c->Object().ActiveInHierarchy()) {
            if (T* t = dynamic_cast<T*>(c)) {
                found.push_back(t);
            }
        }
    }
    return found;
}

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component type");
    if (_destroyed) {
        throw Error("AddComponent on destroyed object '" + _name + "'");
    }
    if constexpr (std::is_base_of_v<Transform, T>) {
        return static_cast<T&>(ReplaceTransform(std::make_unique<T>(std::forward<A>(args)...)));
    } else {
        return static_cast<T&>(AttachComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : _components) {
        if (!c->IsDestroyed()) {
            if (T* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components) {
        if (!c->IsDestroyed()) {
            if (T* t = dynamic_cast<T*>(c.get())) {
                found.push_back(t);
            }
        }
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInTree(includeInactive, [&](const SceneObject& o) {
        found = o.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    ForEachInTree(includeInactive, [&](const SceneObject& o) {
        for (T* t : o.GetComponents<T>()) {
            found.push_back(t);
        }
        return true;
    });
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o; o = o->_parent) {
        if (o->_destroyed || (!includeInactive && !o->_activeInHierarchy)) {
            continue;
        }
        if (T* t = o->GetComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

}  // namespace engine
