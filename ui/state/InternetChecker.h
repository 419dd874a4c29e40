// A scene component that tests once whether the device reaches the internet: the platform's
// reachability, then an echo to a public address answered within waitingTime seconds. While it
// cannot, it shows the error message and tests again 3 s after the player confirms it.
// Main thread only; it lives and stops with its scene.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/services/NetworkProbe.h"

namespace krvo {

class InternetChecker : public engine::Component {
public:
    // A public DNS resolver: it answers echoes, and port 53 where echoes are not allowed.
    static constexpr const char* pingAddress = "1.1.1.1";
    static constexpr float waitingTime = 5;
    static constexpr float RETRY_DELAY = 3;
    static constexpr float WATCH_PERIOD = 1;

    // Shows a message with one confirm button (title, content, on confirm); none means the
    // message dialog, shown at once.
    using MessageShower = std::function<void(const std::string& title, const std::string& content,
                                             std::function<void()> onConfirm)>;
    static void SetMessageShower(MessageShower shower);

    void CheckInternet();
    void InternetIsNotAvailable();
    void InternetAvailable();
    [[nodiscard]] bool InternetConnectBool() const { return internetConnectBool; }
    [[nodiscard]] bool PingInFlight() const { return ping != nullptr; }

protected:
    void OnFirstFrame() override;

private:
    engine::Routine Watch();

    bool internetConnectBool = false;
    std::shared_ptr<platform::Ping> ping;
    double pingStartTime = 0;
};

}  // namespace krvo
