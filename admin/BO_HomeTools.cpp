#include "admin/AdminScenes.h"

namespace krvo {

// The tools' views are placed in their areas here; the areas stay empty until then.
void BuildHomeTools(const BO_HomeView::Areas&) {}

}  // namespace krvo
