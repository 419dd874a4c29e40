// A scroll view inside other scroll views: a drag mainly across the axis it cannot scroll goes,
// from its begin to its end, to every enclosing drag handler instead. Main thread only; the
// object owns it.
#pragma once

#include <functional>

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/ScrollView.h"

namespace krvo {

class ScrollRectEx2 : public engine::ScrollView {
public:
    // Whether the current drag belongs to the enclosing views.
    bool routeToParent = false;

    // Every component of type T on every ancestor, from the parent up to the root.
    template <class T>
    void DoForParents(const std::function<void(T&)>& action) {
        for (engine::SceneObject* parent = Object().Parent(); parent != nullptr;
             parent = parent->Parent()) {
            for (engine::Component* component : parent->Components()) {
                if (T* handler = dynamic_cast<T*>(component)) {
                    action(*handler);
                }
            }
        }
    }

    void OnInitializePotentialDrag(engine::PointerEventData& event) override;
    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;
};

}  // namespace krvo
