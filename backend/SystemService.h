// The backend's system notices to the player (which may ask the app to log out) and the two
// account-removal requests. Single instance made on first use; pushes reach it from then on.
// Not registered with the service registry. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "backend/BaseServiceManager.h"
#include "platform/engine/Event.h"
#include "platform/engine/RunScope.h"

namespace krvo {

class SystemService : public BaseServiceManager {
public:
    static constexpr const char* SYSTEM_CODE_MSG = "system_code_msg";

    struct SystemMessage {
        std::optional<std::string> code;
        std::optional<std::string> message;  // the text shown to the player
        bool needLogout = false;
    };

    [[nodiscard]] static SystemService& Instance();

    engine::Event<const SystemMessage&> OnReceiveCodeHandler;

    // Removes the signed-in player's data.
    void RemoveAccount(std::function<void()> callback, ErrorCallback errorCallback);
    void RestoreAccount(const std::string& targetId, const std::string& restoreCode,
                        std::function<void()> callback, ErrorCallback errorCallback);

    void OnQorvex_MessageHandler(const std::string& key, const QorvexMessage& message) override;

private:
    friend class engine::RunLocal<SystemService>;
    SystemService() = default;
};

}  // namespace krvo
