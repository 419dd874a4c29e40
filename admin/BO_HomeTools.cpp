/*
 * Passes the home view's areas on to BO_ToolTemplates, which builds the tools.
 */
#include "admin/AdminScenes.h"
#include "admin/BO_ToolTemplates.h"

namespace krvo {

void BuildHomeTools(const BO_HomeView::Areas& areas) {
    BO_ToolTemplates::BuildHomeTools(areas);
}

}  // namespace krvo
