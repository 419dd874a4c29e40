/*
 * Decides once, at the start of a drag, whether this view or its ancestors handle it, and keeps
 * that choice in routeToParent so that the drag and end events reach the same side as the begin.
 */
#include "ui/scroll/ScrollRectEx2.h"

#include <cmath>

namespace krvo {

void ScrollRectEx2::OnInitializePotentialDrag(engine::PointerEventData& event) {
    // The direction is not known yet, so both the ancestors and this view are prepared.
    DoForParents<engine::IInitializePotentialDragHandler>(
        [&event](engine::IInitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(event);
        });
    engine::ScrollView::OnInitializePotentialDrag(event);
}

void ScrollRectEx2::OnBeginDrag(engine::PointerEventData& event) {
    const float dx = std::abs(event.delta.x);
    const float dy = std::abs(event.delta.y);
    // In a horizontal-only view a delta of (3, 8) goes to the parents, (8, 3) stays here, and so
    // does a tie such as (5, 5). A view that scrolls both ways keeps every drag.
    if ((!Horizontal() && dx > dy) || (!Vertical() && dy > dx)) {
        routeToParent = true;
        DoForParents<engine::IBeginDragHandler>(
            [&event](engine::IBeginDragHandler& h) { h.OnBeginDrag(event); });
    } else {
        routeToParent = false;
        engine::ScrollView::OnBeginDrag(event);
    }
}

void ScrollRectEx2::OnDrag(engine::PointerEventData& event) {
    if (routeToParent) {
        DoForParents<engine::IDragHandler>([&event](engine::IDragHandler& h) { h.OnDrag(event); });
    } else {
        engine::ScrollView::OnDrag(event);
    }
}

void ScrollRectEx2::OnEndDrag(engine::PointerEventData& event) {
    if (routeToParent) {
        DoForParents<engine::IEndDragHandler>(
            [&event](engine::IEndDragHandler& h) { h.OnEndDrag(event); });
    } else {
        engine::ScrollView::OnEndDrag(event);
    }
    routeToParent = false;
}

}  // namespace krvo
