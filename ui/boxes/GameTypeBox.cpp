/*
 * Shows one game type at a time by cloning its card template. The start-up selection and both
 * buttons go through SelectGameType, which wraps the index, slides the old copy out and the new
 * one in, and then raises the chosen type.
 */
#include "ui/boxes/GameTypeBox.h"

#include <string>

#include "foundation/EngineUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

// The templates serve only as sources for copies, so they stay hidden; SelectGameType activates
// each copy it makes.
void GameTypeBox::OnCreate() {
    for (const auto& item : _baseGameTypeItem) {
        if (item) {
            item->SetActive(false);
        }
    }
}

void GameTypeBox::OnInit() {
    BaseView::OnInit();
    SelectGameType(_currentIndex, true);
}

void GameTypeBox::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* next = _nextButton.Get()) {
        // The index may run past either end here; SelectGameType wraps it.
        _subscriptions.Add(
            next->OnClick.Subscribe([this] { SelectGameType(_currentIndex + 1, true); }));
    }
    if (engine::Button* prev = _prevButton.Get()) {
        _subscriptions.Add(
            prev->OnClick.Subscribe([this] { SelectGameType(_currentIndex - 1, false); }));
    }
}

krvo::GameType GameTypeBox::GameType() const {
    // Guards the lookup because the index is wrapped by the number of templates, not by the length
    // of gameTypes.
    if (_currentIndex < 0 || static_cast<size_t>(_currentIndex) >= gameTypes.size()) {
        engine::Log::Error("GameTypeBox: no game type for card " + std::to_string(_currentIndex));
        return krvo::GameType::Normal;
    }
    return gameTypes[static_cast<size_t>(_currentIndex)];
}

void GameTypeBox::SelectGameType(int32_t index, bool left) {
    const auto count = static_cast<int32_t>(_baseGameTypeItem.size());
    if (count == 0) {
        return;
    }
    // With two cards, previous from 0 gives -1 and becomes 1, and next from 1 gives 2 and becomes
    // 0 further down.
    if (index < 0) {
        index = count - 1;
    }
    if (engine::SceneObject* shown = _current.Get()) {
        engine::Tweens::LocalMove(shown->GetTransform(), {left ? -_offsize : _offsize, 0, 0}, 0.5f);
        // The delay matches the 0.5 s slide, so the old copy goes away once it has moved out.
        engine::Destroy(*shown, 0.5);
    }
    if (index >= count) {
        index = 0;
    }
    _currentIndex = index;
    const engine::SceneObject* source = _baseGameTypeItem[static_cast<size_t>(index)].Get();
    if (source != nullptr) {
        engine::SceneObject& copy = EngineUtils::Clone(
            *source, _container.Get() != nullptr ? &_container->Object() : nullptr);
        copy.SetActive(true);
        engine::Transform& transform = copy.GetTransform();
        EngineUtils::ResetTransform(transform);
        // Placed after the reset, which would otherwise undo it. With the default offset and left
        // set, the copy starts at 500 and slides to 0 while the old one heads for -500.
        transform.SetLocalPosition({left ? _offsize : -_offsize, 0, 0});
        engine::Tweens::LocalMove(transform, {0, 0, 0}, 0.5f);
        _current = copy;
    }
    // Comes after _currentIndex is updated, because GameType() reads it. The selection made in
    // OnInit raises the event as well.
    SelectedGameTypeHandler.Raise(GameType());
}

}  // namespace krvo
