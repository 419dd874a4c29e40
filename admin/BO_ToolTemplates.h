// The console's tools as templates and scene content: registers every tool popup under
// "Popups/" + class name and the row templates of its lists, and places the tool views on the
// areas of "BO_Home" (the account tool on the left two thirds, the house ads and the broadcast
// tools in the right column), laid out for 1280x720. Main thread only; register once per engine
// run, before a tool opens.
#pragma once

#include "admin/BO_HomeView.h"

namespace krvo {

class BO_ToolTemplates {
public:
    BO_ToolTemplates() = delete;

    static constexpr const char* ACCOUNT_ROW = "Templates/BO_ListAccountBoxItem";
    static constexpr const char* TRANSACTION_ROW = "Templates/BO_TransactionItem";
    static constexpr const char* ADS_ROW = "Templates/BO_AdsViewItem";
    static constexpr const char* PACKAGE_ROW = "Templates/BO_PackageBoxItem";

    static void Register();
    // Places each tool view on its area of "BO_Home".
    static void BuildHomeTools(const BO_HomeView::Areas& areas);
};

}  // namespace krvo
