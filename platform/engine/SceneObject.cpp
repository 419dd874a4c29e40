/*
 * Maintains the object tree and spreads activation through it. An object is owned by its parent's
 * child list or, without a parent, by the engine's roots, and moves between them as a unique_ptr.
 * Whether it is active in the hierarchy is cached; changes go through RefreshActivation, which
 * recomputes the value and, if it differs, passes it to the components first and then to the
 * children. Registering, activating and destroying components is left to the engine.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace engine {

SceneObject::SceneObject(PassKey, std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::ToString() const {
    return _name + " (SceneObject)";
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    if (!_destroyed) {
        RefreshActivation();
    }
}

// Reads the parent's cached flag instead of walking up, so a parent's flag must be stored before
// its children are refreshed. A root needs no active parent.
bool SceneObject::ComputeActiveInHierarchy() const {
    return _activeSelf && !_detached && (_parent ? _parent->_activeInHierarchy : true);
}

void SceneObject::RefreshActivation() {
    const bool active = ComputeActiveInHierarchy();
    // Stops the spread where nothing changes: a child switched on under an inactive parent stays
    // inactive, and is refreshed again when the parent becomes active.
    if (active == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = active;
    if (active) {
        BecomeActive();
    } else {
        BecomeInactive();
    }
}

// A hook may switch the object back or destroy it; each loop stops as soon as the state it is
// spreading no longer holds.
void SceneObject::BecomeActive() {
    Engine& engine = Engine::Require();
    // Indexed, with the size read anew, because a hook may attach components and reallocate the
    // list.
    for (size_t i = 0; i < _components.size(); ++i) {
        if (!_activeInHierarchy || _destroyed) {
            return;
        }
        engine.ActivateComponent(*_components[i]);
    }
    // Children() returns a copy, so a hook may reparent during the loop; the parent test skips a
    // child that moved away, which SetParent has already refreshed.
    for (SceneObject* child : Children()) {
        if (!_activeInHierarchy || _destroyed) {
            return;
        }
        if (child->_parent == this && !child->_destroyed) {
            child->RefreshActivation();
        }
    }
}

void SceneObject::BecomeInactive() {
    Engine& engine = Engine::Require();
    for (size_t i = 0; i < _components.size(); ++i) {
        if (_activeInHierarchy || _destroyed) {
            return;
        }
        engine.DeactivateComponent(*_components[i]);
    }
    for (SceneObject* child : Children()) {
        if (_activeInHierarchy || _destroyed) {
            return;
        }
        if (child->_parent == this && !child->_destroyed) {
            child->RefreshActivation();
        }
    }
}

// Relies on the object being in its owner's list. Ownership is moved out before the erase, which
// would otherwise delete the object, and the caller must store the result to keep it alive.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto& owners = _parent ? _parent->_children : Engine::Require()._roots;
    auto it =
        std::find_if(owners.begin(), owners.end(),
                     [this](const std::unique_ptr<SceneObject>& o) { return o.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    owners.erase(it);
    return self;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (_destroyed) {
        return;
    }
    // The checks come before any change, so a throw leaves the tree as it was. Walking up from the
    // new parent also catches the object being its own parent.
    for (const SceneObject* p = parent; p; p = p->_parent) {
        if (p == this) {
            throw Error("SetParent: '" + parent->_name + "' is '" + _name + "' or inside it");
        }
    }
    if (parent && parent->_destroyed) {
        throw Error("SetParent: '" + parent->_name + "' is destroyed");
    }
    if (parent == _parent) {
        return;
    }
    // World values have to be read while the old parent is still in place.
    const Vector3 position = _transform->Position();
    const Vector3 rotation = _transform->EulerAngles();
    const Vector3 scale = _transform->LossyScale();

    // Detaching picks the list by _parent, so it must come before the assignment below. The object
    // is then appended as the last sibling.
    std::unique_ptr<SceneObject> self = DetachFromOwner();
    _parent = parent;
    (parent ? parent->_children : Engine::Require()._roots).push_back(std::move(self));

    if (worldPositionStays) {
        _transform->SetPosition(position);
        _transform->SetEulerAngles(rotation);
        // Division turns the world scale back into a local one: 6 under a parent at 2 gives 3.
        // Under a zero axis no local value can restore it, so 0 is used rather than infinity or
        // NaN.
        const Vector3 parentScale = parent ? parent->_transform->LossyScale() : Vector3::One();
        auto divide = [](float a, float b) {
            return b == 0 ? 0.0f : a / b;
        };
        _transform->SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                                   divide(scale.z, parentScale.z)});
    }
    RefreshActivation();
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->_parent) {
        o = o->_parent;
    }
    return *o;
}

// A snapshot of non-owning pointers. Children marked destroyed but still listed are included,
// whereas Components() leaves destroyed components out.
std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> children;
    children.reserve(_children.size());
    for (const auto& child : _children) {
        children.push_back(child.get());
    }
    return children;
}

SceneObject* SceneObject::GetChild(size_t index) const {
    if (index >= _children.size()) {
        throw Error("GetChild: '" + _name + "' has " + std::to_string(_children.size()) +
                    " children, no index " + std::to_string(index));
    }
    return _children[index].get();
}

// Splits the path at slashes, then descends one level per name. The first child with the name that
// is not destroyed wins, active or not, and there is no backtracking: for "Panel/Title", a second
// Panel is not tried when the first lacks a Title.
SceneObject* SceneObject::FindChild(std::string_view nameOrPath) const {
    const SceneObject* current = this;
    std::vector<std::string_view> names;
    for (size_t start = 0;;) {
        const size_t slash = nameOrPath.find('/', start);
        names.push_back(nameOrPath.substr(start, slash - start));
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    for (std::string_view name : names) {
        const SceneObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (!child->_destroyed && child->_name == name) {
                next = child.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
    }
    return current == this ? nullptr : const_cast<SceneObject*>(current);
}

size_t SceneObject::SiblingIndex() const {
    const auto& owners = _parent ? _parent->_children : Engine::Require()._roots;
    for (size_t i = 0; i < owners.size(); ++i) {
        if (owners[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    auto& owners = _parent ? _parent->_children : Engine::Require()._roots;
    const size_t from = SiblingIndex();
    // An index past the end means the last place.
    const size_t to = std::min(index, owners.size() - 1);
    if (from < to) {
        // Rotation shifts the siblings in between by one and keeps their order: in A B C D, moving
        // A to 2 gives B C A D, and moving D to 1 gives A D B C.
        std::rotate(owners.begin() + from, owners.begin() + from + 1, owners.begin() + to + 1);
    } else if (to < from) {
        std::rotate(owners.begin() + to, owners.begin() + from, owners.begin() + from + 1);
    }
}

bool SceneObject::IsPersistent() const {
    const SceneObject* o = this;
    while (o->_parent) {
        o = o->_parent;
    }
    return o->_persistent;
}

// The flag is read from the root, so setting it on a child affects the whole tree, and a former
// root's own flag is ignored while it sits under a parent.
void SceneObject::SetPersistent(bool persistent) {
    Root()._persistent = persistent;
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> found;
    for (const auto& c : _components) {
        if (!c->IsDestroyed()) {
            found.push_back(c.get());
        }
    }
    return found;
}

// An object that is destroyed, or inactive when those are not wanted, is skipped with its whole
// subtree. The stack holds plain pointers, so visit must not free objects of the tree.
void SceneObject::ForEachInTree(bool includeInactive,
                                const std::function<bool(const SceneObject&)>& visit) const {
    if (_destroyed || (!includeInactive && !_activeInHierarchy)) {
        return;
    }
    // Depth first; visit returns false to stop.
    std::vector<const SceneObject*> stack{this};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (o->_destroyed || (!includeInactive && !o->_activeInHierarchy)) {
            continue;
        }
        if (!visit(*o)) {
            return;
        }
        // Pushed in reverse, so that the first child is popped first and siblings are visited in
        // list order.
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Engine& engine = Engine::Require();
    Component& added = *component;
    added._object = this;
    _components.push_back(std::move(component));
    engine.RegisterComponent(added);
    // On an inactive object, activation waits for BecomeActive.
    if (_activeInHierarchy) {
        engine.ActivateComponent(added);
    }
    return added;
}

// Swaps a plain Transform for the given one, carrying its values over with CopyFrom. The test is
// for the exact type, so once a derived transform is in place a further call throws, before
// anything has changed.
Transform& SceneObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    Engine& engine = Engine::Require();
    Transform* old = _transform;
    if (typeid(*old) != typeid(Transform)) {
        throw Error("'" + _name + "' already has a " + old->TypeName());
    }
    transform->_object = this;
    transform->_hookless = true;
    transform->CopyFrom(*old);
    // Both calls need the old transform alive, so they come before the assignment to front(), the
    // slot where the transform must sit.
    engine.MarkDestroyed(*old);
    engine.UnlistComponent(*old);
    Transform& added = *transform;
    _components.front() = std::move(transform);  // frees the old one
    _transform = &added;
    engine.RegisterComponent(added);
    if (_activeInHierarchy) {
        engine.ActivateComponent(added);
    }
    return added;
}

SceneObject& CreateObject(std::string name, SceneObject* parent) {
    AssertMainThread();
    Engine& engine = Engine::Require();
    SceneObject& created = engine.NewObject(std::move(name), parent, false);
    created.RefreshActivation();
    return created;
}

void Destroy(SceneObject& object) {
    AssertMainThread();
    Engine::Require().RequestDestroy(object);
}

void Destroy(Component& component) {
    AssertMainThread();
    Engine::Require().RequestDestroy(component);
}

void Destroy(SceneObject& object, double seconds) {
    AssertMainThread();
    Engine::Require().RequestDestroy(object, seconds);
}

void DestroyImmediate(SceneObject& object) {
    AssertMainThread();
    Engine::Require().DestroyNow(object);
}

namespace detail {
const std::vector<Component*>& AllComponents() {
    // Without an engine an empty list is returned, so callers can loop without a null test.
    static const std::vector<Component*> none;
    Engine* engine = Engine::Current();
    return engine ? engine->_components : none;
}
}  // namespace detail

}  // namespace engine
