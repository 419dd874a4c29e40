/*
 * Resolves an object path against the running engine's root objects, checks that a hit at the
 * object's centre would reach it, and then posts input events at that point. Tap and Type both
 * pass through CanTap before they post, so a refused action leaves the input queue and the list of
 * taps as they were. CanTap itself changes nothing. Objects are looked up afresh for each call,
 * and no pointer to them is kept between calls.
 */
#include "shell/UiDriver.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

namespace {

// Walks up the parent chain; an object counts as within itself, and a null object is within
// nothing.
bool IsWithin(const engine::SceneObject* object, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* o = object; o != nullptr; o = o->Parent()) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

// Takes the midpoint of two opposite corners: (100, 40) and (300, 100) give (200, 70). The world
// coordinates serve as pointer coordinates without conversion.
engine::Vector2 Centre(const engine::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

UiTap Fail(UiTap::Outcome outcome, std::string failure) {
    return UiTap{outcome, std::move(failure)};
}

// Down and up share one position, so no pointer movement lies between them.
void PostTapAt(engine::Vector2 at) {
    engine::Input::Post(engine::InputEvent::Pointer(engine::InputKind::PointerDown, at.x, at.y));
    engine::Input::Post(engine::InputEvent::Pointer(engine::InputKind::PointerUp, at.x, at.y));
}

}  // namespace

// Built from the object upwards by putting each parent's name in front; a root gives just its own
// name.
std::string UiDriver::PathOf(const engine::SceneObject& object) {
    std::string path = object.Name();
    for (const engine::SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        path = o->Name() + "/" + path;
    }
    return path;
}

engine::SceneObject* UiDriver::Find(std::string_view path) {
    // "Home/Menu/Play" splits into the root "Home" and the rest "Menu/Play". Without a slash, find
    // returns npos and substr keeps the whole path as the root name.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    engine::Engine* running = engine::Engine::Current();
    // The root name is empty for an empty path and for one that starts with a slash.
    if (running == nullptr || rootName.empty()) {
        return nullptr;
    }
    // Roots may share a name, so a root that lacks the child does not end the search; the next one
    // of that name is tried.
    for (engine::SceneObject* root : running->RootObjects()) {
        if (root->IsDestroyed() || root->Name() != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root;
        }
        if (engine::SceneObject* found = root->FindChild(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

// The first check that fails decides the outcome, and the later ones rely on the earlier: the hit
// test, for instance, needs the rect and the event system checked before it.
UiTap UiDriver::CanTap(std::string_view path) {
    const std::string named(path);
    engine::SceneObject* target = Find(path);
    if (target == nullptr || target->IsDestroyed()) {
        return Fail(UiTap::Outcome::NotFound, "no object at " + named);
    }
    if (!target->ActiveInHierarchy()) {
        return Fail(UiTap::Outcome::Inactive, named + " is not active");
    }
    auto* rect = dynamic_cast<engine::RectTransform*>(&target->GetTransform());
    engine::EventSystem* events = engine::EventSystem::Current();
    if (rect == nullptr || events == nullptr) {
        return Fail(UiTap::Outcome::NoHit, named + " is not on a canvas");
    }
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // A widget still scaled to nothing (a popup before its show effect) is not on screen yet.
    if (corners[2].x - corners[0].x < 1 || corners[2].y - corners[0].y < 1) {
        return Fail(UiTap::Outcome::NoHit, named + " has no area on screen");
    }
    engine::SceneObject* hit = events->Raycast(Centre(*rect));
    if (hit == nullptr) {
        return Fail(UiTap::Outcome::NoHit, "nothing takes a hit at the centre of " + named);
    }
    // The hit may be a descendant, such as a label inside a button. A hit on a sibling, an overlay
    // or the target's own parent counts as covered.
    if (!IsWithin(hit, *target)) {
        return Fail(UiTap::Outcome::Covered, named + " is covered by " + PathOf(*hit));
    }
    // The handler is searched from the object that was hit, not from the target, so a disabled
    // button inside a panel refuses a tap aimed at the panel. With no click handler the tap is
    // still allowed.
    engine::SceneObject* taker =
        engine::EventSystem::FindHandler<engine::IPointerClickHandler>(hit);
    if (taker != nullptr) {
        for (engine::Selectable* control : taker->GetComponents<engine::Selectable>()) {
            if (!control->IsInteractable()) {
                return Fail(UiTap::Outcome::NotInteractable,
                            PathOf(*taker) + " does not take taps now");
            }
        }
    }
    return UiTap{UiTap::Outcome::Tapped, {}};
}

UiTap UiDriver::Tap(std::string_view path) {
    UiTap can = CanTap(path);
    if (!can) {
        engine::Log::Warning("[UI] cannot tap: " + can.failure);
        return can;
    }
    // CanTap has just found this path and its RectTransform, and nothing has changed the scene
    // since, so neither a null check nor a dynamic_cast is needed.
    const auto& rect = static_cast<engine::RectTransform&>(Find(path)->GetTransform());
    PostTapAt(Centre(rect));
    _taps.push_back("tap " + std::string(path));
    engine::Log::Info("[UI] tap " + std::string(path));
    return can;
}

UiTap UiDriver::Type(std::string_view path, const std::string& text) {
    engine::SceneObject* target = Find(path);
    auto* field = target != nullptr ? target->GetComponent<engine::InputField>() : nullptr;
    // Only an existing object without an InputField is refused here; a missing one goes on to
    // CanTap, which reports it as NotFound.
    if (target != nullptr && field == nullptr) {
        return Fail(UiTap::Outcome::NotFound, std::string(path) + " is not an input field");
    }
    UiTap can = CanTap(path);
    if (!can) {
        engine::Log::Warning("[UI] cannot type: " + can.failure);
        return can;
    }
    PostTapAt(Centre(static_cast<engine::RectTransform&>(target->GetTransform())));
    // The tap selects the field in the same dispatch, before these keys arrive.
    for (size_t i = engine::text::CodePointCount(field->GetText()); i > 0; --i) {
        // One Backspace per code point of the present text: counting bytes would post too many for
        // accented letters. The count is taken now, before the posted tap is handled.
        engine::Input::Post(
            engine::InputEvent::OfKey(engine::InputKind::KeyDown, engine::Key::Backspace));
    }
    // Posted after the Backspaces, so that they remove the old text and not this one.
    engine::Input::Post(engine::InputEvent::OfText(text));
    _taps.push_back("type " + std::string(path));
    engine::Log::Info("[UI] type " + std::string(path));
    return can;
}

}  // namespace krvo
