/*
 * Runs a fixed script of requests, started on the first frame. Run logs the device in and hands
 * over to AccountRoutine, which sends its requests one after another with pauses between them. The
 * steps are spaced by time and do not wait for replies, so a slow or failed login does not stop
 * the later requests.
 */
#include "backend/TestQorvex.h"

#include "backend/MyQorvex.h"
#include "backend/Qorvex.h"
#include "backend/QorvexHelper.h"
#include "platform/engine/Log.h"

namespace krvo {
namespace {

// Replies with errors or without script data leave no trace in the log. The rest are written at
// error level although they are successes.
void LogScriptData(const QorvexResponse& response) {
    if (!response.HasErrors() && response.scriptData())
        engine::Log::Error(response.scriptData()->LogText());
}

}  // namespace

void TestQorvex::OnCreate() {
    // The engine keeps running while in the background; there is nothing to switch.
}

void TestQorvex::OnFirstFrame() {
    StartRoutine(Run());
}

engine::Routine TestQorvex::Run() {
    // Nothing can be sent before the client reports itself available, so both routines wait for
    // that first.
    co_await engine::Wait::Until([] { return Qorvex::IsAvailable(); });
    QorvexRequest::DeviceAuthenticationRequest().Send([](const QorvexResponse& response) {
        if (!response.HasErrors())
            engine::Log::Error(response.GetString("userId").value_or(""));
    });
    // This pause and the one at the start of AccountRoutine put at least two seconds between
    // sending the login and the first account read.
    co_await engine::Wait::Seconds(1);
    StartRoutine(AccountRoutine());
}

engine::Routine TestQorvex::AccountRoutine() {
    co_await engine::Wait::Until([] { return Qorvex::IsAvailable(); });
    co_await engine::Wait::Seconds(1);
    MyQorvex::LogEventRequest_account_get().Send(LogScriptData);
    co_await engine::Wait::Seconds(1);
    MyQorvex::LogEventRequest_bonus_get().Send(LogScriptData);
    co_await engine::Wait::Seconds(1);
    // The daily bonus is claimed twice, a second apart, once with the ads flag and once without,
    // to exercise both forms of the request.
    MyQorvex::LogEventRequest_bonus_daily_claim().set_isAds(true).Send(LogScriptData);
    co_await engine::Wait::Seconds(1);
    MyQorvex::LogEventRequest_bonus_daily_claim().set_isAds(false).Send(LogScriptData);
    // A thousand reads at 0.2 s apart keep this going for at least 200 seconds.
    for (int i = 0; i < 1000; ++i) {
        co_await engine::Wait::Seconds(0.2);
        MyQorvex::LogEventRequest_account_get().Send(LogScriptData);
    }
}

void TestQorvex::OnScriptMessage(const QorvexMessage& message) {
    if (!message.data.IsNothing())
        engine::Log::Error(message.data.LogText());
}

void TestQorvex::OnAvailable(bool available) {
    if (available)
        engine::Log::Info("Qorvex is available!!!");
}

}  // namespace krvo
