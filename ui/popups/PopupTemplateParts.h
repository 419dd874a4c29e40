// The parts every popup template is built from: the dimmed full-screen root with its
// "PopupView" panel that scales in and out, centred labels, buttons, and the resource path of a
// popup's template. Called by the template builders on the main thread.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace krvo::popup_template {

// Anchors the rect to its parent's edges.
engine::RectTransform& Stretch(engine::RectTransform& rect);
// A new UI object under parent, centred at position with that size.
engine::RectTransform& Place(engine::SceneObject& parent, std::string name,
                             engine::Vector2 position, engine::Vector2 size);
// A full-screen object of its own overlay canvas, drawn above the canvases of lower sorting
// order; left inactive, so that what is added to it is wired before it wakes.
engine::SceneObject& OverlayHost(std::string name, int sortingOrder);
// A plain colour over the rect that lets touches through.
engine::Image& Fill(engine::RectTransform& rect, engine::Color colour);
// Returns the "PopupView" panel.
engine::SceneObject& BuildFrame(engine::SceneObject& root, engine::Vector2 size = {600, 400});
engine::Button& AddButton(engine::SceneObject& parent, std::string name, engine::Vector2 position);
// A button with a caption label named "Text".
engine::Button& AddButton(engine::SceneObject& parent, std::string name, std::string caption,
                          engine::Vector2 position);
// "Popups/" + name.
std::string PathOf(std::string_view name);

// Dark text on the light panel; captions on buttons are white.
inline constexpr engine::Color INK{0.13f, 0.14f, 0.18f, 1.0f};

template <class Label = engine::Text>
Label& AddLabel(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                engine::Vector2 size) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    Label& text = rect.Object().AddComponent<Label>();
    text.SetAlignment(engine::TextAlignment::MiddleCenter);
    text.SetColor(INK);
    return text;
}

}  // namespace krvo::popup_template
