// The unmarked button of a mini profile that opens the admin popup for the shown account: the
// third of three taps, each within 0.2 s of the one before, opens it when the signed-in account
// is staff; for others the taps do nothing. Main thread only; the object owns it.
#pragma once

#include <cstdint>
#include <optional>

#include "backend/Account.h"
#include "platform/engine/Routine.h"
#include "ui/buttons/BaseButtonControl.h"

namespace krvo {

class OpenAdminPanelButton : public BaseButtonControl {
public:
    static constexpr float RESET_SECONDS = 0.2f;

    void SetData(const Account& account) { account_ = account; }
    [[nodiscard]] int32_t Count() const { return count; }

protected:
    void OnClickButtonHandler() override;

private:
    engine::Routine ResetCount();

    int32_t count = 0;
    std::optional<Account> account_;
    engine::RoutineHandle _reset;
};

}  // namespace krvo
