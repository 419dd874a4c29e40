/*
 * Keeps open popups in a vector ordered from oldest to newest and puts them on one overlay canvas.
 * ShowPopup spawns a template, fits it to the controller's rectangle, pushes it on the vector and
 * starts its show routine. The hide methods take the entry off first, then run the popup's close
 * steps, then raise the update event. Entries are weak in effect: a popup can be destroyed without
 * a hide, so lookups skip references that have become null.
 */
#include "ui/popups/PopupController.h"

#include <algorithm>

#include "foundation/EngineUtils.h"
#include "foundation/Error.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/layout/CameraCanvas.h"
#include "ui/layout/CanvasConvert.h"
#include "ui/layout/DeviceDetect.h"

namespace krvo {

void PopupController::OnCreate() {
    // Popups are stretched over the controller, so it needs a rectangle of its own.
    if (dynamic_cast<engine::RectTransform*>(&Object().GetTransform()) == nullptr) {
        Object().AddComponent<engine::RectTransform>();
    }
}

void PopupController::OnFirstFrame() {
    StartRoutine(StartUp());
}

engine::Routine PopupController::StartUp() {
    engine::SceneObject& object = Object();
    // An existing canvas or scaler on the object is reused and configured rather than doubled.
    engine::Canvas& canvas = object.GetComponent<engine::Canvas>() != nullptr
                                 ? *object.GetComponent<engine::Canvas>()
                                 : object.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(SORTING_ORDER);
    engine::CanvasScaler& scaler = object.GetComponent<engine::CanvasScaler>() != nullptr
                                       ? *object.GetComponent<engine::CanvasScaler>()
                                       : object.AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler.SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    // The larger tablet reference makes popups relatively smaller: on the same screen, content
    // scaled for 1000 units takes three quarters of the size it has for 750.
    scaler.SetReferenceResolution(DeviceDetect::IsTabletResolution()
                                      ? engine::Vector2{1000.0f, 1000.0f}
                                      : engine::Vector2{750.0f, 750.0f});
    object.AddComponent<CameraCanvas>().SetCanvas(&canvas);
    object.AddComponent<CanvasConvert>();
    co_await engine::Wait::Frame();
    // The engine's canvases have no sorting layers: the sorting order above keeps popups on
    // top of the screens' canvases.
}

BasePopup* PopupController::ShowPopup(const std::string& popupName, PopupData data, float delay) {
    // Spawning precedes every change to the stack, so a missing template can throw without
    // anything to roll back. The name is not checked for duplicates: opening it twice gives two
    // entries.
    BasePopup* popup =
        EngineUtils::SpawnResources<BasePopup>(std::string(RESOURCE_FOLDER) + popupName);
    if (popup == nullptr) {
        throw Error("not found: " + popupName);
    }
    engine::SceneObject& object = popup->Object();
    object.SetParent(&Object(), false);
    // The popup gets its controller before its show routine starts.
    popup->InitRoot(*this);
    engine::Transform& transform = object.GetTransform();
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
    popup->PopupName = popupName;
    // HidePopup by name and IsActive compare the object's name, not PopupName, so renaming the
    // object later would hide it from both.
    object.SetName(popupName);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform)) {
        // Anchors at opposite corners with zero offsets make the popup fill the controller's
        // rectangle and follow its size.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    // Pushed before the routine starts and the event is raised, so listeners already find the new
    // popup through GetLastPopup, though its OnShow has yet to run.
    _activePopups.emplace_back(popup);
    engine::Log::Info("Popup: " + popupName);
    popup->StartRoutine(popup->IE_Show(std::move(data), delay));
    // Later siblings are drawn over earlier ones, which keeps the drawing order equal to the stack
    // order.
    object.SetAsLastSibling();
    OnUpdatePopupHandler.Raise();
    return popup;
}

void PopupController::HidePopup(std::string_view popupName) {
    const std::lock_guard<std::recursive_mutex> guard(_lock);
    // Counts down with an unsigned index: for three entries the body sees 2, 1 and 0, and the test
    // fails before a wrapped value is used.
    for (size_t i = _activePopups.size(); i-- > 0;) {
        BasePopup* popup = _activePopups[i].Get();
        if (popup != nullptr && popup->Object().Name() == popupName) {
            // The entry goes before the close steps run, so a close handler that hides this popup
            // again does not find it, and one that changes the vector cannot disturb a pending
            // erase.
            _activePopups.erase(_activePopups.begin() + static_cast<std::ptrdiff_t>(i));
            RunCloseSteps(*popup);
            OnUpdatePopupHandler.Raise();
            return;
        }
    }
}

void PopupController::HidePopup(BasePopup& popup) {
    const std::lock_guard<std::recursive_mutex> guard(_lock);
    // A successful removal is what entitles the caller to run the close steps, so they run once
    // per opening even if hides are nested.
    if (!Remove(popup)) {
        return;
    }
    RunCloseSteps(popup);
    OnUpdatePopupHandler.Raise();
}

void PopupController::HideAnyPopup() {
    {
        const std::lock_guard<std::recursive_mutex> guard(_lock);
        // Iterates over a copy because close handlers may add or remove entries in the live
        // vector. With A, B and C open, C closes first; if its handler closes A, Remove returns
        // false for A later and its steps are not repeated.
        const std::vector<engine::Ref<BasePopup>> snapshot = _activePopups;
        for (size_t i = snapshot.size(); i-- > 0;) {
            BasePopup* popup = snapshot[i].Get();
            // A close handler may already have closed a popup lower in the snapshot.
            if (popup != nullptr && Remove(*popup)) {
                RunCloseSteps(*popup);
            }
        }
        // Entries whose popup died without a hide are not open any more either.
        std::erase_if(_activePopups, [](const engine::Ref<BasePopup>& p) { return !p; });
    }
    // Raised after the lock is released, and also when nothing was open.
    OnUpdatePopupHandler.Raise();
}

bool PopupController::IsActive(std::string_view popupName) const {
    return std::any_of(_activePopups.begin(), _activePopups.end(), [&](const auto& popup) {
        return popup && popup->Object().Name() == popupName;
    });
}

bool PopupController::HasActivePopup() const {
    return GetLastPopup() != nullptr;
}

// Walks from the newest entry and passes over dead ones, so the result is null when only destroyed
// popups remain in the vector.
BasePopup* PopupController::GetLastPopup() const {
    for (auto it = _activePopups.rbegin(); it != _activePopups.rend(); ++it) {
        if (BasePopup* popup = it->Get()) {
            return popup;
        }
    }
    return nullptr;
}

std::vector<BasePopup*> PopupController::ActivePopups() const {
    std::vector<BasePopup*> open;
    for (const auto& popup : _activePopups) {
        if (BasePopup* alive = popup.Get()) {
            open.push_back(alive);
        }
    }
    return open;
}

bool PopupController::Remove(const BasePopup& popup) {
    // A dead entry yields null and cannot match the address of a live popup.
    const auto it = std::find_if(_activePopups.begin(), _activePopups.end(),
                                 [&](const auto& entry) { return entry.Get() == &popup; });
    if (it == _activePopups.end()) {
        return false;
    }
    _activePopups.erase(it);
    return true;
}

void PopupController::RunCloseSteps(BasePopup& popup) {
    popup.OnHide();
    popup.OnHideAnimation();
    popup.RemoveEvent();
}

}  // namespace krvo
