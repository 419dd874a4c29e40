// One playing card on the table screen: an image showing a face or the back, taking taps and
// drags, tinting and fading itself, and moved by the CardTween plans it keeps in a queue
// (newest first). It is the widget the rules sort and suggest on (rules::CardItem). Made from
// the card template by the card manager, which destroys it when it leaves the table; the card
// owns its plans. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/PointerEvents.h"
#include "rules/CardItem.h"
#include "table/CardTween.h"

namespace krvo {

class CardItem : public engine::Component,
                 public rules::CardItem,
                 public engine::IPointerClickHandler,
                 public engine::IDragHandler,
                 public engine::IBeginDragHandler,
                 public engine::IEndDragHandler {
public:
    static constexpr float TINT_TIME = 0.5f;
    static constexpr float FADE_TIME = 0.5f;
    static constexpr float DRAG_MOVE_TIME = 0.2f;

    // Set by the card manager on the player's own cards only.
    engine::Event<CardItem&> SelectCardHandler;
    engine::Event<CardItem&> DragCardHandler;
    engine::Event<CardItem&> EndDragCardHandler;

    [[nodiscard]] std::string CardName() const override { return _cardName; }
    // Shows the face of the name (the back for an empty name, which also stops touches) at the
    // sprite's own size. Throws krvo::Error for a name the card sprites do not know.
    void SetCardName(std::string name);

    [[nodiscard]] bool ActiveCard() const { return _activeCard; }
    void SetActiveCard(bool active) { _activeCard = active; }
    [[nodiscard]] bool IsDrag() const { return _isDrag; }

    void DisableCard();
    void NormalCard();
    void SuggestCard();
    void Hide(bool instantly);
    void Show(float delay);

    [[nodiscard]] const std::vector<std::unique_ptr<CardTween>>& GetCardTweens() const {
        return _cardTweens;
    }
    void ClearAllTween();
    // A plan for this card, not started: hand it to CardTween::Start.
    [[nodiscard]] std::unique_ptr<CardTween> CreateTween();
    // Ends at once every queued plan whose delay is greater than the given plan's, then drops
    // the ended plans from the queue.
    void ForceAllTweens(const CardTween& tween);

    [[nodiscard]] engine::Image* GetImage() const { return _image.Get(); }

    // What the template sets.
    void SetImage(engine::Image* image) { _image = image; }
    void SetColors(engine::Color disableColor, engine::Color suggestColor) {
        _disableColor = disableColor;
        _suggestColor = suggestColor;
    }
    [[nodiscard]] engine::Color DisableColor() const { return _disableColor; }
    [[nodiscard]] engine::Color SuggestColor() const { return _suggestColor; }

    void OnPointerClick(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

private:
    friend class CardTween;
    CardTween& Enqueue(std::unique_ptr<CardTween> plan);
    [[nodiscard]] bool Holds(const CardTween* plan) const;
    void Tint(engine::Color color);

protected:
    void OnDestroy() override;

private:
    engine::Color _disableColor{0.55f, 0.55f, 0.55f, 1.0f};
    engine::Color _suggestColor{1.0f, 0.85f, 0.35f, 1.0f};
    engine::Ref<engine::Image> _image;
    bool _activeCard = false;
    bool _isDrag = false;
    std::string _cardName;
    std::vector<std::unique_ptr<CardTween>> _cardTweens;
    engine::TweenHandle _tint;
    // Nested forcing (a callback that starts a plan) leaves the queue's clean-up to the outer.
    int _forcing = 0;
};

}  // namespace krvo
