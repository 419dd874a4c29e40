// A one-finger drag gesture over its rectangle that draws a line from where the drag began to
// where the finger is, and reports each step as the direction back to the start and the
// distance. A finished line stays, fading, until the next drag ends. LineSystem is the drawn
// line. Main thread only; the object owns both; lines are children of the drag area.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/PointerEvents.h"

namespace krvo {

class LineSystem : public engine::Component {
public:
    engine::Ref<engine::Image> image;

    void SetImages(std::vector<engine::Image*> images);
    void SetPosition(engine::Vector3 start, engine::Vector3 end);
    [[nodiscard]] engine::Vector3 StartPosition() const { return _startPosition; }
    [[nodiscard]] engine::Vector3 EndPosition() const { return _endPosition; }
    void FadeOut();
    void Dispose();
    void UpdateLine();

protected:
    void OnFrame() override { UpdateLine(); }
    void OnDestroy() override;

private:
    engine::Vector3 _startPosition;
    engine::Vector3 _endPosition;
    std::vector<engine::Ref<engine::Image>> _images;
};

class DragSystem : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    // The live drag area, or null.
    [[nodiscard]] static DragSystem* Instance();

    // (direction from the end back to the start, length)
    engine::Event<engine::Vector3, float> BeginDragHandler;
    engine::Event<engine::Vector3, float> DragHandler;
    engine::Event<engine::Vector3, float> EndDragHandler;

    void SetBaseLine(LineSystem* line) { _baseLine = line; }
    [[nodiscard]] LineSystem* CurrentLine() const { return _currentLine.Get(); }
    [[nodiscard]] LineSystem* OldLine() const { return _oldLine.Get(); }

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

    // Degrees from the x axis to (end - start), negative below it (the remainder keeps the sign).
    [[nodiscard]] static float Angle(engine::Vector3 start, engine::Vector3 end);
    [[nodiscard]] static float BetweenAngleLine(engine::Vector2 a, engine::Vector2 b);
    [[nodiscard]] static float RealBetweenAngle(float a, float b);

protected:
    void OnCreate() override;
    void OnConfigure() override;
    void OnDestroy() override;

private:
    [[nodiscard]] static bool MoreThanOneTouch();
    [[nodiscard]] engine::Vector2 ToLocal(engine::Vector2 screen) const;
    void UpdateLine();
    void Raise(const engine::Event<engine::Vector3, float>& event) const;

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<LineSystem> _baseLine;
    engine::Vector2 _startPosition;
    engine::Vector2 _endPosition;
    engine::Ref<LineSystem> _currentLine;
    engine::Ref<LineSystem> _oldLine;
};

}  // namespace krvo
