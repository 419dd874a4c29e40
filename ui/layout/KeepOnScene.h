// Marks an object that lives for the whole run: the first copy is kept across scene loads and
// every later copy (the same scene loaded again) removes itself. Main thread only.
#pragma once

#include "foundation/SingletonTemplate.h"

namespace krvo {

class KeepOnScene : public SingletonTemplate<KeepOnScene> {};

}  // namespace krvo
