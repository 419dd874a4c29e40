// The root view of the scene "LuckyTicket": a scene view with no logic of its own; its home
// button goes Home. Main thread only; the scene's root object owns it.
#pragma once

#include "foundation/BaseSceneView.h"

namespace krvo {

class LuckyTicketView : public BaseSceneView {};

}  // namespace krvo
