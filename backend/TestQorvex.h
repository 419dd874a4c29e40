// A developer component that exercises the web-service client against a backend: a device
// login, then a few account and bonus events and a long run of account reads, logging the
// replies. Nothing in the app depends on it. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "backend/QorvexMessage.h"
#include "platform/engine/Component.h"

namespace krvo {

class TestQorvex : public engine::Component {
public:
    std::string label;   // never read
    int32_t number = 0;  // never read

    // Not attached to the client's events by anything.
    void OnScriptMessage(const QorvexMessage& message);
    void OnAvailable(bool available);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    engine::Routine Run();
    engine::Routine AccountRoutine();
};

}  // namespace krvo
