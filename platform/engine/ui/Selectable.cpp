/*
 * Keeps the state of the basic UI controls and turns input into changes of it. Pointer, text and
 * key input takes effect only while IsInteractable holds, whereas the setters work at any time. A
 * setter stores the new value before it raises OnValueChanged and raises nothing when the value
 * stays the same, so a handler may set the current value again without looping. Toggles and their
 * group hold each other through Ref and check for null on use.
 */
#include "platform/engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Text.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(Object());
}

void Button::OnPointerClick(PointerEventData& /*event*/) {
    if (IsInteractable()) {
        OnClick.Raise();
    }
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == _isOn) {
        return;
    }
    ToggleGroup* group = _group.Get();
    _isOn = on;
    // The others are switched off before this toggle's own event, so its listeners find the group
    // settled. Passing false for notify silences this toggle only; the others still raise theirs.
    if (on && group != nullptr) {
        group->NotifyToggleOn(*this);
    }
    if (notify) {
        OnValueChanged.Raise(_isOn);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving the old group first means that setting the same group again adds no second entry.
    if (ToggleGroup* old = _group.Get()) {
        std::erase_if(old->_toggles, [this](const Ref<Toggle>& t) { return t.Get() == this; });
    }
    _group = group;
    if (group != nullptr) {
        group->_toggles.emplace_back(this);
        if (_isOn) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::OnPointerClick(PointerEventData& /*event*/) {
    ToggleGroup* group = _group.Get();
    if (_isOn && group != nullptr && !group->AllowSwitchOff()) {
        return;  // the one that is on stays on
    }
    if (IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : _toggles) {
        if (Toggle* toggle = t.Get(); toggle != nullptr && toggle->IsOn()) {
            on.push_back(toggle);
        }
    }
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Handlers run inside the loop and may call SetGroup, which changes _toggles; the copy keeps
    // the iteration valid.
    const std::vector<Ref<Toggle>> snapshot = _toggles;
    for (const Ref<Toggle>& t : snapshot) {
        if (Toggle* other = t.Get(); other != nullptr && other != &toggle && other->IsOn()) {
            other->_isOn = false;
            other->OnValueChanged.Raise(false);
        }
    }
}

void Slider::SetRange(float min, float max) {
    _min = min;
    // A maximum below the minimum collapses the range: 5 and 2 become 5..5. The current value is
    // then fitted to the new range.
    _max = std::max(min, max);
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
}

void Slider::SetValue(float value, bool notify) {
    // clamp would let NaN through, and NaN never equals the stored value, so every call would
    // raise the event.
    if (std::isnan(value)) {
        value = _min;
    }
    value = std::clamp(value, _min, _max);
    if (_wholeNumbers) {
        value = std::round(value);
    }
    if (value == _value) {
        return;
    }
    _value = value;
    if (notify) {
        OnValueChanged.Raise(_value);
    }
}

float Slider::NormalizedValue() const {
    return _max > _min ? (_value - _min) / (_max - _min) : 0.0f;
}

void Slider::SetNormalizedValue(float value) {
    // Out-of-range input is left to SetValue's clamp. In a range of 10..20, 0.25 gives 12.5.
    SetValue(_min + (_max - _min) * value);
}

void InputField::SetText(std::string value) {
    std::string clean = text::ToUtf8(text::ToUtf32(value));
    // A limit of 0 means no limit.
    if (_characterLimit > 0) {
        clean = text::Left(clean, static_cast<size_t>(_characterLimit));
    }
    if (clean == _text) {
        return;
    }
    _text = std::move(clean);
    Changed();
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = std::max(0, limit);
    SetText(_text);
}

std::string InputField::DisplayText() const {
    if (_contentType != InputContentType::Password) {
        return _text;
    }
    // One asterisk per code point, not per byte, so an accented letter stored in two bytes shows
    // as one.
    return std::string(text::CodePointCount(_text), '*');
}

void InputField::ActivateInputField() {
    _focused = true;
    if (EventSystem* events = EventSystem::Current()) {
        events->SetSelected(&Object());
    }
}

void InputField::DeactivateInputField() {
    // Makes OnEndEdit fire once per focus; the flag is cleared before the event, so a handler that
    // calls this again returns at once.
    if (!_focused) {
        return;
    }
    _focused = false;
    OnEndEdit.Raise(_text);
}

Text* InputField::TextComponent() const {
    return _label.Get();
}

void InputField::SetTextComponent(Text* label) {
    _label = label;
    if (label != nullptr) {
        label->SetText(DisplayText());
    }
}

void InputField::OnPointerClick(PointerEventData& /*event*/) {
    if (IsInteractable()) {
        ActivateInputField();
    }
}

void InputField::OnTextInput(const std::string& typed) {
    if (!IsInteractable() || !_focused) {
        return;
    }
    std::u32string accepted;
    for (char32_t c : text::ToUtf32(typed)) {
        if (c == U'\n' || c == U'\r') {
            continue;
        }
        // A minus counts only as the very first character, so typing -1-2 into an empty field
        // leaves -12.
        if (_contentType == InputContentType::IntegerNumber && !(c >= U'0' && c <= U'9') &&
            !(c == U'-' && _text.empty() && accepted.empty())) {
            continue;
        }
        accepted += c;
    }
    SetText(_text + text::ToUtf8(accepted));
}

void InputField::OnKeyInput(Key key) {
    if (!IsInteractable() || !_focused) {
        return;
    }
    if (key == Key::Backspace && !_text.empty()) {
        // Removes a whole code point, so a multi-byte character is not cut in half.
        SetText(text::Left(_text, text::CodePointCount(_text) - 1));
    } else if (key == Key::Enter) {
        DeactivateInputField();
    }
}

void InputField::Changed() {
    // The label is updated before the event, so handlers see it match the text.
    if (Text* label = _label.Get()) {
        label->SetText(DisplayText());
    }
    OnValueChanged.Raise(_text);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // Fits the old index to the new list without an event: index 4 with two options becomes 1. The
    // refresh below is still needed, as an unchanged index may now have another text.
    SetValue(_value, false);
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int value, bool notify) {
    const int last = std::max(0, static_cast<int>(_options.size()) - 1);
    value = std::clamp(value, 0, last);
    // Comes before the equality check, so picking the current option also closes the list.
    _expanded = false;
    if (value == _value) {
        return;
    }
    _value = value;
    RefreshShownValue();
    if (notify) {
        OnValueChanged.Raise(_value);
    }
}

void Dropdown::SetCaptionText(Text* caption) {
    _caption = caption;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = _caption.Get()) {
        // The index is valid here because SetOptions and SetValue clamp it and ClearOptions resets
        // it; an empty list shows an empty caption.
        caption->SetText(_options.empty() ? std::string() : _options[static_cast<size_t>(_value)]);
    }
}

void Dropdown::OnPointerClick(PointerEventData& /*event*/) {
    if (IsInteractable()) {
        _expanded = !_expanded;
    }
}

}  // namespace engine
