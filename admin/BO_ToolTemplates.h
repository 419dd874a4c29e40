// The console's tools as templates and scene content: registers every tool popup under
// "Popups/" + class name and the row templates of its lists, and places the tool views in a
// "BO_Home" root laid out for 1280x720 (the account tool on the left two thirds, the house ads
// and the broadcast buttons in the right column). Main thread only; register once per engine
// run, before a tool opens.
#pragma once

#include "platform/engine/SceneObject.h"

namespace krvo {

class BO_ToolTemplates {
public:
    BO_ToolTemplates() = delete;

    static constexpr const char* ACCOUNT_ROW = "Templates/BO_ListAccountBoxItem";
    static constexpr const char* TRANSACTION_ROW = "Templates/BO_TransactionItem";
    static constexpr const char* ADS_ROW = "Templates/BO_AdsViewItem";
    static constexpr const char* PACKAGE_ROW = "Templates/BO_PackageBoxItem";

    static void Register();
    // Adds the tool views under the home scene's root, named "AccountView", "AdsView",
    // "GiftCodeView", "ShopView", "InboxView", "GlobalChat" and "BauCuaView".
    static void BuildHomeTools(engine::SceneObject& root);
};

}  // namespace krvo
