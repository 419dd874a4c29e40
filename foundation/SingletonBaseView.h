// Single-instance base of a view found or made on demand: Singleton<T>'s Instance() on a
// BaseView. Its destroy hook takes the place of BaseView's, so such a view gets no
// OnRemoveEvent when it is destroyed. Main thread only.
#pragma once

#include "foundation/BaseView.h"
#include "foundation/Singleton.h"

namespace krvo {

template <class T>
class SingletonBaseView : public BaseView {
public:
    [[nodiscard]] static T* Instance() { return detail::SingletonState<T>::Instance(); }
    [[nodiscard]] static bool ApplicationIsQuitting() {
        return detail::SingletonState<T>::ApplicationIsQuitting();
    }

protected:
    SingletonBaseView() = default;

    void OnDestroy() override { detail::SingletonState<T>::MarkQuitting(); }
};

}  // namespace krvo
