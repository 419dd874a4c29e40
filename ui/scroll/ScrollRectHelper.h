// Scrolls a list so that an item's pivot comes to the viewport's origin, a frame after the call
// (so the list's layout has settled). Main thread only; the object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollView.h"

namespace krvo {

class ScrollRectHelper : public engine::Component {
public:
    // With effect the content moves there over 0.5 s, else at once.
    void MoveItem(engine::RectTransform& item, bool effect);

    [[nodiscard]] engine::RectTransform* _content() const;
    void SetScrollRect(engine::ScrollView* scroll) { _scrollRect = scroll; }

protected:
    void OnConfigure() override;
    void OnCreate() override;

private:
    engine::Routine MoveRoutine(engine::Ref<engine::RectTransform> item, bool effect);

    engine::Ref<engine::ScrollView> _scrollRect;
};

}  // namespace krvo
