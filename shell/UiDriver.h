// Plays the part of a player's finger and keyboard: finds a widget by its object path, taps its
// centre through engine::Input (only when the event system's hit test lands on the widget or
// inside it) and types text into input fields. The taps take effect at the input step of the
// next frame. Used by the headless player and by tests. Main thread only; the caller owns it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace krvo {

struct UiTap {
    enum class Outcome { Tapped, NotFound, Inactive, Covered, NoHit, NotInteractable };

    Outcome outcome = Outcome::NotFound;
    // What went wrong, naming the path and, when covered, the object on top.
    std::string failure;

    [[nodiscard]] bool Ok() const { return outcome == Outcome::Tapped; }
    explicit operator bool() const { return Ok(); }
};

class UiDriver {
public:
    // "Root/Child/Grandchild": the first segment names a root object of the engine (persistent
    // roots included), the rest a path below it. Null when none matches.
    [[nodiscard]] static engine::SceneObject* Find(std::string_view path);
    // The object's path from its root, as Find reads it.
    [[nodiscard]] static std::string PathOf(const engine::SceneObject& object);
    // Whether the object is active, its centre's hit lands on it or inside it, and the control
    // that would take the tap there is interactable (a popup's controls wait for its show).
    [[nodiscard]] static UiTap CanTap(std::string_view path);

    // Posts a pointer down and up at the widget's centre when CanTap allows, logs the tap.
    UiTap Tap(std::string_view path);
    // Taps the input field at path, clears what it holds and types text.
    UiTap Type(std::string_view path, const std::string& text);

    // Every tap posted, in order, as "tap <path>" or "type <path>", as the log shows them
    // after "[UI] ".
    [[nodiscard]] const std::vector<std::string>& Taps() const { return _taps; }

private:
    std::vector<std::string> _taps;
};

}  // namespace krvo
