// The screen that carries an account of the earlier backend over: it shows the old account,
// registers a user name and password bound to the old id, sends the old account's data and then
// logs in with the new login; closing it asks and logs out. Nothing in the app opens it or
// gives it an old account. Main thread only; its object owns it.
#pragma once

#include <string>
#include <vector>

#include "backend/Account.h"
#include "backend/TransferService.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/TransferInfoBox.h"
#include "screens/TransferRegisterBox.h"

namespace krvo {

class TransferView : public BaseComponent {
public:
    static constexpr const char* TEMPLATE = "Views/TransferView";

    // A new screen from TEMPLATE under parent; null when the template is missing.
    static TransferView* Place(engine::SceneObject& parent);

    // The current account shape of an old record: identity, balances, creation date, purchase
    // count, gifts in the record's order, experience, statistics and the worn border.
    [[nodiscard]] static Account ConvertToAccount(const AccountManagerGS::Account& oldAccount);

    // The old account to carry over, with its owned border ids and its friends' ids: shown in
    // the info box and bound to the register box. Without it the info box stays hidden.
    void SetData(const AccountManagerGS::Account& oldAccount, std::vector<std::string> borders,
                 std::vector<std::string> friends);

    // What the template sets.
    void SetParts(TransferInfoBox* info, TransferRegisterBox* registerBox, engine::Button* close) {
        _transferInfoBox = info;
        _registerBox = registerBox;
        _closeButton = close;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void OnRegisterCompleted(const std::string& userName, const std::string& password);
    void OnClickClose();

    engine::Ref<TransferInfoBox> _transferInfoBox;
    engine::Ref<TransferRegisterBox> _registerBox;
    engine::Ref<engine::Button> _closeButton;
    Account _accountData;
    std::vector<std::string> _borders;
    std::vector<std::string> _friends;
    // Set before the view woke: the info box then stays shown.
    bool _hasData = false;
};

}  // namespace krvo
