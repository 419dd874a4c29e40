// The root view of "Policy": opens the terms, and on their acceptance stores that they were
// accepted and starts the game over at "Login". Main thread only; the scene owns it.
#pragma once

#include "foundation/BaseView.h"

namespace krvo {

class PolicyView : public BaseView {
protected:
    void OnInit() override;
};

}  // namespace krvo
