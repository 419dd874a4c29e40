/*
 * Runs one card widget: its face, its tint and fades, the touches on it and its queue of movement
 * plans. Pointer events pass through the _activeCard and _isDrag checks before they are raised to
 * subscribers. Animation callbacks hold an engine::Ref and test it, because the image may be gone
 * by the time they run.
 */
#include "table/CardItem.h"

#include <algorithm>
#include <utility>

#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RectTransform.h"
#include "table/CardSprite.h"

namespace krvo {

// The sprite is looked up before anything changes, so an unknown name throws with the old name and
// face still in place. A non-empty name does not switch touches back on; that takes SetActiveCard.
void CardItem::SetCardName(std::string name) {
    const CardSprite::Entry& sprite = CardSprite::Sprites().GetCardSprite(name);
    _cardName = std::move(name);
    if (engine::Image* image = _image.Get()) {
        image->SetSprite(sprite.sprite);
        if (engine::RectTransform* rect = image->GetRectTransform()) {
            rect->SetSizeDelta(sprite.size);
        }
    }
    if (_cardName.empty()) {
        _activeCard = false;
    }
}

void CardItem::DisableCard() {
    Tint(_disableColor);
}
void CardItem::NormalCard() {
    Tint(engine::Color::White());
}
void CardItem::SuggestCard() {
    Tint(_suggestColor);
}

void CardItem::Tint(engine::Color color) {
    engine::Image* image = _image.Get();
    if (image == nullptr) {
        return;
    }
    // Only the colour moves: a fade running at the same time keeps the alpha.
    const engine::Color from = image->GetColor();
    // The earlier tint is stopped first, or both would write the same channels. The new one starts
    // from the colour reached so far, so there is no jump: red going from 1.0 to 0.55 is at 0.775
    // when t is 0.5.
    _tint.Kill();
    engine::Ref<engine::Image> target(image);
    _tint = engine::Tweens::To<float>(
        *image, [] { return 0.0f; },
        [target, from, color](float t) {
            if (engine::Image* alive = target.Get()) {
                engine::Color now = alive->GetColor();
                now.r = from.r + (color.r - from.r) * t;
                now.g = from.g + (color.g - from.g) * t;
                now.b = from.b + (color.b - from.b) * t;
                alive->SetColor(now);
            }
        },
        1.0f, TINT_TIME);
}

void CardItem::Hide(bool instantly) {
    engine::Image* image = _image.Get();
    if (image == nullptr) {
        return;
    }
    if (instantly) {
        image->SetEnabled(false);
        image->SetAlpha(0.0f);
        return;
    }
    engine::Ref<engine::Image> target(image);
    // The image is disabled only once the fade has finished; doing it here would make the card
    // vanish at once.
    engine::Tweens::Fade(*image, 0.0f, FADE_TIME).OnComplete([target] {
        if (engine::Image* alive = target.Get()) {
            alive->SetEnabled(false);
        }
    });
}

void CardItem::Show(float delay) {
    engine::Image* image = _image.Get();
    if (image == nullptr) {
        return;
    }
    engine::Ref<engine::Image> target(image);
    // Enabling is left to the fade's start callback, so a card hidden beforehand can wait out its
    // delay unseen.
    engine::Tweens::Fade(*image, 1.0f, FADE_TIME).SetDelay(delay).OnStart([target] {
        if (engine::Image* alive = target.Get()) {
            alive->SetEnabled(true);
        }
    });
}

void CardItem::ClearAllTween() {
    _cardTweens.clear();
}

std::unique_ptr<CardTween> CardItem::CreateTween() {
    return std::make_unique<CardTween>(*this);
}

// Completing a plan can run callbacks that change the queue, so the candidates are gathered first
// and each is looked up again before use. The comparison is strict: for a plan with delay 0.5, one
// queued at 1.0 is completed and another at 0.5 is left alone.
void CardItem::ForceAllTweens(const CardTween& tween) {
    ++_forcing;
    std::vector<CardTween*> later;
    for (const auto& plan : _cardTweens) {
        if (!plan->Ended() && plan->Delay() > tween.Delay()) {
            later.push_back(plan.get());
        }
    }
    for (CardTween* plan : later) {
        if (Holds(plan)) {
            plan->Complete();
        }
    }
    --_forcing;
    if (_forcing == 0) {
        std::erase_if(_cardTweens, [](const auto& plan) { return plan->Ended(); });
    }
}

// The returned reference stays good when the vector grows, since the plan lives on the heap behind
// its unique_ptr.
CardTween& CardItem::Enqueue(std::unique_ptr<CardTween> plan) {
    _cardTweens.insert(_cardTweens.begin(), std::move(plan));
    return *_cardTweens.front();
}

bool CardItem::Holds(const CardTween* plan) const {
    return std::any_of(_cardTweens.begin(), _cardTweens.end(),
                       [plan](const auto& held) { return held.get() == plan; });
}

void CardItem::OnPointerClick(engine::PointerEventData& /*event*/) {
    if (_activeCard && !_isDrag && SelectCardHandler.HasSubscribers()) {
        SelectCardHandler.Raise(*this);
    }
}

void CardItem::OnBeginDrag(engine::PointerEventData& /*event*/) {
    if (_activeCard) {
        _isDrag = true;
    }
}

void CardItem::OnDrag(engine::PointerEventData& event) {
    if (!_activeCard || !_isDrag) {
        return;
    }
    // Screen-space canvases place world points at screen pixels.
    engine::Transform& transform = GetTransform();
    const engine::Vector3 world{event.position.x, event.position.y, transform.Position().z};
    engine::Tweens::Move(transform, world, DRAG_MOVE_TIME);
    Object().SetAsLastSibling();
    DragCardHandler.Raise(*this);
}

void CardItem::OnEndDrag(engine::PointerEventData& /*event*/) {
    if (!_activeCard) {
        return;
    }
    _isDrag = false;
    EndDragCardHandler.Raise(*this);
}

// The cast to const void* gives the address of the complete object, so the key used to kill tweens
// does not depend on which base class the pointer is typed as.
void CardItem::OnDestroy() {
    _cardTweens.clear();
    engine::Tweens::Kill(dynamic_cast<const void*>(this));
    engine::Tweens::Kill(dynamic_cast<const void*>(&GetTransform()));
    if (engine::Image* image = _image.Get()) {
        engine::Tweens::Kill(dynamic_cast<const void*>(image));
    }
}

}  // namespace krvo
