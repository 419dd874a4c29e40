/*
 * Carries out one planned card movement, either at once or through engine tweens. Chained setters
 * record the wanted parts and a flag for each, and Start then consumes the plan. With a positive
 * time the card's queue owns the plan, and Run builds one tween per wanted part, the first of
 * which also drives re-parenting and both callbacks. A plan ends either when that first tween
 * completes or when Complete cuts it short.
 */
#include "table/CardTween.h"

#include <utility>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"
#include "table/CardItem.h"

namespace krvo {

CardTween::CardTween(CardItem& card) : _card(&card) {}

CardTween& CardTween::SetParent(engine::Transform* parent) {
    _parent = parent;
    _hasParent = true;
    return *this;
}

CardTween& CardTween::Move(engine::Vector3 position, bool isWorldPosition) {
    _position = position;
    _isWorldPosition = isWorldPosition;
    _hasMove = true;
    return *this;
}

CardTween& CardTween::Rotate(float angle) {
    _rotate = angle;
    _hasRotate = true;
    return *this;
}

CardTween& CardTween::Scale(engine::Vector3 scale) {
    _scale = scale;
    _hasScale = true;
    return *this;
}

CardTween& CardTween::SetTime(float time) {
    _time = time;
    return *this;
}

CardTween& CardTween::SetDelay(float delay) {
    _delay = delay;
    return *this;
}

CardTween& CardTween::SetOnBegin(std::function<void()> callback) {
    _onBegin = std::move(callback);
    return *this;
}

CardTween& CardTween::SetOnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

CardTween* CardTween::Start(std::unique_ptr<CardTween> plan) {
    // With no plan or a destroyed card, the plan is dropped and neither callback runs.
    CardItem* card = plan ? plan->_card.Get() : nullptr;
    if (card == nullptr) {
        return nullptr;
    }
    // Only the time is tested, so a plan with time 0 and delay 0.5 is applied immediately and its
    // delay is ignored.
    if (plan->_time <= 0.0f) {
        plan->ApplyAtOnce(*card);
        plan->Complete();
        return nullptr;
    }
    // Older plans are settled before this one joins the queue, so the new plan cannot be among
    // those ended.
    card->ForceAllTweens(*plan);
    CardTween& queued = card->Enqueue(std::move(plan));
    queued._ended = false;
    queued.Run(*card);
    return &queued;
}

void CardTween::Complete() {
    _ended = true;
    if (CardItem* card = _card.Get()) {
        // The cast to void gives the address of the complete object, so the key is the same
        // whichever base class the pointer has.
        engine::Tweens::Kill(dynamic_cast<const void*>(card));
        engine::Tweens::Kill(dynamic_cast<const void*>(&card->GetTransform()));
    }
    OnBegin();
    // OnComplete may end the plan's owner; nothing of this object is touched after it.
    OnComplete();
}

void CardTween::OnBegin() {
    // The member is emptied before the call, so a callback that leads back here cannot run twice.
    std::function<void()> callback = std::exchange(_onBegin, nullptr);
    if (callback) {
        callback();
    }
}

void CardTween::OnComplete() {
    std::function<void()> callback = std::exchange(_onComplete, nullptr);
    if (callback) {
        callback();
    }
}

void CardTween::ApplyParent(CardItem& card) {
    // A null parent, or one destroyed during the delay, leaves the card under its current parent.
    if (_hasParent && _parent) {
        card.Object().SetParent(&_parent->Object(), true);
    }
    _parent = nullptr;
}

void CardTween::ApplyAtOnce(CardItem& card) {
    // The parent comes first because local position, scale and rotation are relative to it, and
    // re-parenting with the world placement kept would rewrite values set earlier.
    ApplyParent(card);
    engine::Transform& transform = card.GetTransform();
    if (_hasMove) {
        if (_isWorldPosition) {
            transform.SetPosition(_position);
        } else {
            transform.SetLocalPosition(_position);
        }
    }
    if (_hasScale) {
        transform.SetLocalScale(_scale);
    }
    if (_hasRotate) {
        transform.SetLocalEulerAngles({0, 0, _rotate});
    }
}

void CardTween::Run(CardItem& card) {
    engine::Transform& transform = card.GetTransform();
    std::vector<engine::Tween*> tweens;
    // The move is added first, so whenever there is one it is the tween that carries the callbacks
    // and gets restarted below.
    if (_hasMove) {
        tweens.push_back(_isWorldPosition
                             ? &engine::Tweens::Move(transform, _position, _time)
                             : &engine::Tweens::LocalMove(transform, _position, _time));
    }
    if (_hasScale) {
        tweens.push_back(&engine::Tweens::Scale(transform, _scale, _time));
    }
    if (_hasRotate) {
        tweens.push_back(&engine::Tweens::LocalRotate(transform, {0, 0, _rotate}, _time));
    }
    if (tweens.empty()) {
        // A plan of only a parent still waits its time so that its callbacks keep their moment.
        tweens.push_back(
            &engine::Tweens::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, _time));
    }
    for (engine::Tween* tween : tweens) {
        tween->SetDelay(_delay)
            .SetEase(engine::Ease::OutQuad)
            .SetTarget(engine::TweenTarget::Of(card));
    }
    // The first tween steps before the others, so the re-parenting happens before they read
    // their start values; only a move read its start in the old parent's frame.
    engine::Tween& first = *tweens.front();
    const engine::TweenHandle firstHandle(first);
    const bool restartFirst = _hasMove;
    engine::Ref<CardItem> owner(&card);
    first.OnStart([owner, this, firstHandle, restartFirst] {
        CardItem* alive = owner.Get();
        // The plan lives in the card's queue, so the captured pointer is valid only while the card
        // lives and still holds it. Both checks must come before any member is touched.
        if (alive == nullptr || !alive->Holds(this)) {
            return;
        }
        ApplyParent(*alive);
        OnBegin();
        if (restartFirst) {
            if (engine::Tween* tween = firstHandle.Get()) {
                tween->Restart(false);
            }
        }
    });
    first.OnComplete([owner, this] {
        CardItem* alive = owner.Get();
        if (alive == nullptr || !alive->Holds(this)) {
            return;
        }
        // Marked before the callback, so code that the callback runs already sees this plan as
        // ended.
        _ended = true;
        OnComplete();
    });
}

}  // namespace krvo
