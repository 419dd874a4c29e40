// An ambient stream of sprites rising from the bottom edge of an area: every 2 s one more item
// starts at a random x on the bottom edge, and items that have left the area go back to a pool.
// Each BackgroundEffectItem drifts, rises and spins by fixed amounts per frame, with a new
// random speed, spin, size and sprite each time it comes into use. Main thread only; the
// object owns them; items are children of the effect.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/ui/Image.h"
#include "ui/scroll/PoolHelper.h"

namespace krvo {

class BackgroundEffectItem : public engine::Component {
public:
    static constexpr float MIN_ROTATE = -0.5f;
    static constexpr float MAX_ROTATE = 0.5f;
    static constexpr float MIN_SCALE = 0.5f;
    static constexpr float MAX_SCALE = 1.0f;

    void SetRootObject(engine::Image* root) { _rootObject = root; }
    void SetSprites(std::vector<std::string> sprites) { _sprites = std::move(sprites); }
    void SetSpeeds(float minSpeed, float maxSpeed) {
        _minSpeed = minSpeed;
        _maxSpeed = maxSpeed;
    }
    [[nodiscard]] engine::Vector2 Velocity() const { return _velocity; }
    [[nodiscard]] float Rotate() const { return _rotate; }

protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Image> _rootObject;
    std::vector<std::string> _sprites;
    float _minSpeed = 0.1f;
    float _maxSpeed = 0.1f;
    engine::Vector2 _velocity;
    float _rotate = 0.0f;
};

class BackgroundEffect : public engine::Component {
public:
    static constexpr double STEP_SECONDS = 2.0;

    void SetBaseItem(BackgroundEffectItem* item) { _baseBackgroundEffectItem = item; }
    [[nodiscard]] size_t LiveCount() const { return _items.size(); }
    [[nodiscard]] std::vector<BackgroundEffectItem*> Items() const;
    [[nodiscard]] const PoolHelper& Pool() const { return _poolHelper; }
    // Whether the item's rectangle no longer meets the area.
    [[nodiscard]] bool IsOutside(const BackgroundEffectItem& item) const;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void AddItem();
    void RemoveItemsOutside();
    engine::Routine Adder();
    engine::Routine Remover();

    engine::Ref<BackgroundEffectItem> _baseBackgroundEffectItem;
    PoolHelper _poolHelper;
    std::vector<engine::Ref<BackgroundEffectItem>> _items;
    float _width = 0.0f;
    float _height = 0.0f;
};

}  // namespace krvo
