// One planned movement of one card widget: a new parent, a move, a scale and a rotation over a
// time after a delay, with a begin and an end callback. Start hands the plan to its card,
// which keeps it in its queue until it ends; a newer plan ends at once the older ones that
// would start after it. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace krvo {

class CardItem;

class CardTween {
public:
    explicit CardTween(CardItem& card);
    virtual ~CardTween() = default;
    CardTween(const CardTween&) = delete;
    CardTween& operator=(const CardTween&) = delete;

    CardTween& SetParent(engine::Transform* parent);
    CardTween& Move(engine::Vector3 position, bool isWorldPosition = false);
    CardTween& Rotate(float angle);
    CardTween& Scale(engine::Vector3 scale);
    CardTween& SetTime(float time);
    CardTween& SetDelay(float delay);
    // Each runs once, then is forgotten.
    CardTween& SetOnBegin(std::function<void()> callback);
    CardTween& SetOnComplete(std::function<void()> callback);

    // A time of 0 or less applies everything at once and completes; otherwise the card takes
    // the plan into its queue and returns it (it lives until it ended and a later plan of the
    // card cleared the queue, or the card is destroyed). Returns null when completed at once
    // or when the card is gone.
    static CardTween* Start(std::unique_ptr<CardTween> plan);
    // Ends the plan where the card stands: kills every tween of the card and of its
    // transform, then runs the callbacks that have not run.
    void Complete();

    [[nodiscard]] bool Ended() const { return _ended; }
    [[nodiscard]] float Time() const { return _time; }
    [[nodiscard]] float Delay() const { return _delay; }
    [[nodiscard]] float FullTime() const { return _time + _delay; }

protected:
    virtual void OnBegin();
    virtual void OnComplete();

private:
    // Re-parents when a parent is set, keeping the world placement; the parent is used once.
    void ApplyParent(CardItem& card);
    void ApplyAtOnce(CardItem& card);
    void Run(CardItem& card);

    engine::Ref<CardItem> _card;
    engine::Ref<engine::Transform> _parent;
    engine::Vector3 _position;
    engine::Vector3 _scale = engine::Vector3::One();
    float _rotate = 0.0f;
    bool _isWorldPosition = false;
    std::function<void()> _onBegin;
    std::function<void()> _onComplete;
    float _time = 0.0f;
    float _delay = 0.0f;
    bool _hasParent = false;
    bool _hasRotate = false;
    bool _hasMove = false;
    bool _hasScale = false;
    bool _ended = false;
};

}  // namespace krvo
