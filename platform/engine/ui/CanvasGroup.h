// Alpha, interactivity and hit blocking for a whole subtree. Groups multiply down the tree
// until one ignores its parents. Main thread only; the object owns it.
#pragma once

#include "platform/engine/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component {
public:
    [[nodiscard]] float Alpha() const { return _alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    [[nodiscard]] bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    [[nodiscard]] bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    [[nodiscard]] bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // The product of the alphas of the enabled groups on object and above it.
    [[nodiscard]] static float GroupAlpha(const SceneObject& object);
    // False when an enabled group on or above the object is not interactable.
    [[nodiscard]] static bool GroupsAllowInteraction(const SceneObject& object);
    // False when an enabled group on or above the object blocks no hits.
    [[nodiscard]] static bool GroupsAllowRaycasts(const SceneObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
