// The UI controls a pointer can use: Selectable (the interactable switch, also honouring the
// canvas groups above), Button (click), Toggle and ToggleGroup, Slider, InputField (character
// limit in code points, password display) and Dropdown. A control that is not interactable
// raises nothing. Main thread only; the object owns each control.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/PointerEvents.h"

namespace engine {

class Text;

class Selectable : public Component {
public:
    [[nodiscard]] bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable, active and enabled, and no canvas group above forbids it.
    [[nodiscard]] bool IsInteractable() const;

private:
    bool _interactable = true;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;
    void OnPointerClick(PointerEventData& event) override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> OnValueChanged;

    [[nodiscard]] bool IsOn() const { return _isOn; }
    // Raises OnValueChanged when the value changes and notify is set.
    void SetIsOn(bool on, bool notify = true);
    [[nodiscard]] ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& event) override;

private:
    friend class ToggleGroup;
    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

class ToggleGroup : public Component {
public:
    [[nodiscard]] bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    // Turns the others off when one turns on.
    void NotifyToggleOn(Toggle& toggle);

private:
    friend class Toggle;
    std::vector<Ref<Toggle>> _toggles;
    bool _allowSwitchOff = false;
};

class Slider : public Selectable {
public:
    Event<float> OnValueChanged;

    [[nodiscard]] float MinValue() const { return _min; }
    [[nodiscard]] float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    [[nodiscard]] bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    [[nodiscard]] float Value() const { return _value; }
    // Clamped to the range (and rounded with whole numbers).
    void SetValue(float value, bool notify = true);
    [[nodiscard]] float NormalizedValue() const;
    void SetNormalizedValue(float value);

private:
    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _wholeNumbers = false;
};

enum class InputContentType { Standard, Password, IntegerNumber, DecimalNumber, EmailAddress };

class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    Event<std::string> OnValueChanged;
    Event<std::string> OnEndEdit;

    [[nodiscard]] const std::string& GetText() const { return _text; }
    // Cut to the character limit; invalid UTF-8 bytes become U+FFFD.
    void SetText(std::string text);
    // 0 means no limit; counts code points.
    [[nodiscard]] int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    [[nodiscard]] InputContentType ContentType() const { return _contentType; }
    void SetContentType(InputContentType type) { _contentType = type; }
    // What the field shows: one '*' per character for passwords.
    [[nodiscard]] std::string DisplayText() const;
    [[nodiscard]] bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // The label that shows the text, kept in step when set.
    void SetTextComponent(Text* label);
    [[nodiscard]] Text* TextComponent() const;

    void OnPointerClick(PointerEventData& event) override;
    void OnTextInput(const std::string& text) override;
    void OnKeyInput(Key key) override;

private:
    void Changed();

    std::string _text;
    int _characterLimit = 0;
    InputContentType _contentType = InputContentType::Standard;
    bool _focused = false;
    Ref<Text> _label;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    Event<int> OnValueChanged;

    [[nodiscard]] const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    void ClearOptions();
    [[nodiscard]] int Value() const { return _value; }
    // Clamped to the options; raises OnValueChanged when it changes and notify is set.
    void SetValue(int value, bool notify = true);
    [[nodiscard]] bool IsExpanded() const { return _expanded; }
    void SetCaptionText(Text* caption);
    void RefreshShownValue();

    void OnPointerClick(PointerEventData& event) override;

private:
    std::vector<std::string> _options;
    int _value = 0;
    bool _expanded = false;
    Ref<Text> _caption;
};

}  // namespace engine
