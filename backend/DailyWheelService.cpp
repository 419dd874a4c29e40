/*
 * Maps each wheel action to its path and HTTP method; the shared Load looks up the web-service
 * registry and hands it the call, with the caller's callback passed on unchanged.
 */
#include "backend/DailyWheelService.h"

#include "platform/engine/Log.h"

namespace krvo {

// Defined here rather than in the header: it is private and its callers are all in this file.
template <class T>
void DailyWheelService::Load(const char* path, HTTPMethod method, Callback<T> callback) {
    WebserviceManager* registry = WebserviceManager::Instance();
    // Without a registry nothing is sent: the path is logged and the callback is dropped uncalled.
    if (!registry) {
        engine::Log::Error(std::string("[DailyWheelService] no registry for ") + path);
        return;
    }
    // The POST calls send no form.
    registry->Load<T>(path, std::nullopt, method, std::move(callback));
}

void DailyWheelService::GetDailyWheel(Callback<DailyWheel> callback) {
    Load<DailyWheel>("/daily-wheel", HTTPMethod::GET, std::move(callback));
}

void DailyWheelService::GetFreeToken(Callback<DailyWheel> callback) {
    Load<DailyWheel>("/daily-wheel/token", HTTPMethod::GET, std::move(callback));
}

void DailyWheelService::GetResult(Callback<DailyWheelResult> callback) {
    Load<DailyWheelResult>("/daily-wheel/result", HTTPMethod::GET, std::move(callback));
}

void DailyWheelService::AddMore(Callback<DailyWheel> callback) {
    Load<DailyWheel>("/daily-wheel/add-token", HTTPMethod::POST, std::move(callback));
}

void DailyWheelService::AcceptDailyWheel(Callback<DailyWheel> callback) {
    Load<DailyWheel>("/daily-wheel/accept", HTTPMethod::POST, std::move(callback));
}

}  // namespace krvo
