// The register box of the transfer screen: a user name and a password (typed twice) bound to
// the old account's id. After the checks it registers with the backend, remembers the login and
// raises OnRegisterCompletedHandler; once registered, a later press raises it again with the
// same login without registering twice, so that a failed transfer can be retried. Main thread
// only; the object owns it.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "backend/QxData.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class TransferRegisterBox : public BaseComponent {
public:
    static constexpr size_t MIN_LENGTH = 4;
    static constexpr const char* ACCOUNT_ID_EXISTED = "account_id_existed";

    engine::Event<const std::string&, const std::string&> OnRegisterCompletedHandler;

    void SetAccountId(std::string accountId) { _accountId = std::move(accountId); }
    [[nodiscard]] bool Registered() const { return _registered.has_value(); }

    // What the template sets.
    void SetParts(engine::InputField* userName, engine::InputField* pass,
                  engine::InputField* confirm, engine::Button* registerButton) {
        _userNameInput = userName;
        _passInput = pass;
        _confimPassInput = confirm;
        _registerButton = registerButton;
    }

protected:
    void OnAddEvent() override;

private:
    void OnClickRegister();
    void OnRegisterFailed(const QxData& error);

    engine::Ref<engine::InputField> _userNameInput;
    engine::Ref<engine::InputField> _passInput;
    engine::Ref<engine::InputField> _confimPassInput;
    engine::Ref<engine::Button> _registerButton;
    std::string _accountId;
    // The login registered, once the backend accepted it.
    std::optional<std::pair<std::string, std::string>> _registered;
    bool _busy = false;
};

}  // namespace krvo
