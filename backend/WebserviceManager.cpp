/*
 * Registers the data services, loads the required ones after a login and drives their periodic
 * ticks. Register fills _services and _requires once; loading, ticking and resetting then work on
 * these lists. InitRequiteService starts LoadRequiredServices, whose callbacks count down in
 * OnInitServiceHandler; the last success sets _isInitService, which lets the three TickLoop
 * routines through until ResetData or the next load clears it. The rest builds the address and
 * token of plain-HTTP requests and reads their scalar answers.
 */
#include "backend/WebserviceManager.h"

#include <charconv>

#include "backend/AccountManager.h"
#include "backend/FriendManager.h"
#include "backend/GiftManager.h"
#include "backend/GlobalChatService.h"
#include "backend/LeaderboardManager.h"
#include "backend/LevelService.h"
#include "backend/Qorvex.h"
#include "foundation/AppControl.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RunScope.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

namespace {

// The old system's sign-in is the run's.
const engine::EveryRunEnd endOfRun([] { WebserviceManager::authDetailOldSystem.reset(); });

}  // namespace

void WebserviceManager::OnFirstFrame() {
    Register();
}

void WebserviceManager::Register() {
    if (_registered)
        return;
    // Set before any service starts, so a call that comes back here from StartService returns at
    // once instead of building the lists twice.
    _registered = true;
    Catalogue catalogue;
    if (_catalogue) {
        catalogue = _catalogue();
    } else {
        catalogue.services = {&GlobalChatService::Instance(), &GiftManager::Instance(),
                              &AccountManager::Instance(),    &LeaderboardManager::Instance(),
                              &FriendManager::Instance(),     &LevelService::Instance()};
        catalogue.required = {&AccountManager::Instance(), &LeaderboardManager::Instance(),
                              &FriendManager::Instance(), &LevelService::Instance()};
    }
    _services = std::move(catalogue.services);
    _requires = std::move(catalogue.required);
    for (BaseServiceManager* service : _services)
        service->StartService();
    StartRoutine(TickLoop(TICK_SECONDS, &BaseServiceManager::UpdateService));
    StartRoutine(TickLoop(TICK_MINUTE_SECONDS, &BaseServiceManager::UpdateServiceByMinute));
    StartRoutine(TickLoop(TICK_HOUR_SECONDS, &BaseServiceManager::UpdateServiceByHour));
}

void WebserviceManager::AddService(BaseServiceManager& service) {
    Register();
    _services.push_back(&service);
    service.StartService();
}

// The period runs on whatever the load state, since the flag is checked after the wait: services
// loaded 59.5 s into a minute get their first minute tick about 0.5 s later.
engine::Routine WebserviceManager::TickLoop(double seconds, void (BaseServiceManager::*tick)()) {
    for (;;) {
        co_await engine::Wait::Seconds(seconds);
        if (!_isInitService)
            continue;
        for (BaseServiceManager* service : _services)
            (service->*tick)();
    }
}

bool WebserviceManager::IsInitServiceLoaded() {
    const WebserviceManager* registry = engine::FindObjectOfType<WebserviceManager>();
    return registry != nullptr && registry->IsInitService();
}

void WebserviceManager::InitRequiteService() {
    // The registration happens on the first frame; a login may come sooner in a short run.
    Register();
    engine::Component* host = AppControl::Current();
    if (!host)
        host = this;
    host->StartRoutine(LoadRequiredServices());
}

// Starts the required services in list order, pausing 1 s before each odd index: of four, index 0
// starts after the first frame, 1 and 2 a second later and 3 after another second. The loop does
// not wait for their answers.
engine::Routine WebserviceManager::LoadRequiredServices() {
    // Hosted by the controller: the registry is checked after every wait.
    engine::Ref<WebserviceManager> self(this);
    co_await engine::Wait::Frame();
    if (!self)
        co_return;
    _isInitService = false;
    _initRequireService = true;
    // Set before the first InitService, so the countdown is right even if a service answers inside
    // that call.
    _countRequireService = static_cast<int32_t>(_requires.size());
    for (size_t index = 0; index < _requires.size(); ++index) {
        if (index % 2 == 1) {
            co_await engine::Wait::Seconds(1);
            if (!self)
                co_return;
        }
        try {
            _requires[index]->InitService([self](bool ok) {
                if (WebserviceManager* live = self.Get())
                    live->OnInitServiceHandler(ok);
            });
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
            // A throw ends the load, and the lowered flag makes answers still due from earlier
            // services count for nothing. A false answer also reports failure, but leaves this
            // loop running.
            _initRequireService = false;
            OnInitWebserviceFail();
            co_return;
        }
    }
}

void WebserviceManager::OnInitServiceHandler(bool ok) {
    // Lowered by the first failure or the last success, so later answers to a finished load are
    // ignored.
    if (!_initRequireService)
        return;
    if (!ok) {
        _initRequireService = false;
        engine::Log::Error("[Webservice] a required service failed to load");
        OnInitWebserviceFail();
        return;
    }
    // Counts answers, not services: with four required, the fourth true brings it to 0, so each
    // service must answer exactly once.
    --_countRequireService;
    if (_countRequireService <= 0) {
        _initRequireService = false;
        _isInitService = true;
        engine::Log::Info("[Webservice] the required services are loaded");
        OnInitWebserviceComplete();
    }
}

void WebserviceManager::ResetData() {
    _isInitService = false;
    for (BaseServiceManager* service : _services)
        service->ResetService();
}

void WebserviceManager::SetRestfulHost(std::string host, int32_t port) {
    _restfulHost = std::move(host);
    _restfulPort = port;
}

std::string WebserviceManager::RestfulBaseUrl() {
    return "http://" + _restfulHost + ":" + std::to_string(_restfulPort) + RESTFUL_PATH;
}

std::string WebserviceManager::RestfulToken() {
    if (authDetailOldSystem && !authDetailOldSystem->token.empty())
        return authDetailOldSystem->token;
    if (Qorvex* live = Qorvex::Instance())
        return live->AccessToken();
    return {};
}

void WebserviceManager::LogUnexpectedStatus(const RestfulResponse& response) {
    engine::Log::Error(response.Url + "\n" + std::to_string(response.ResponseCode) + "\n" +
                       response.Data);
}

// Load's callback is not called on this path, so the event is the caller's only sign that the
// request failed.
void WebserviceManager::OnErrorLoadResful(const std::string& error) {
    engine::Log::Error("[Webservice Error]" + error);
    OnInternetError();
}

void WebserviceManager::OnInitWebserviceComplete() {
    if (InitWebserviceCompleteHandler.HasSubscribers())
        InitWebserviceCompleteHandler.Raise();
}

void WebserviceManager::OnInitWebserviceFail() {
    if (InitWebserviceFailHandler.HasSubscribers())
        InitWebserviceFailHandler.Raise();
}

void WebserviceManager::OnInternetError() {
    if (InternetErrorHandler.HasSubscribers())
        InternetErrorHandler.Raise();
}

namespace detail {

namespace {
// The result points into body and is valid only while body lives unchanged. The casts matter
// because isspace is undefined for negative char values.
std::string_view Trimmed(const std::string& body) {
    std::string_view s = body;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// The whole trimmed text must be one number that fits N: " 42 " reads as 42, while "42x", or "4.5"
// for an integer, is refused. With "42x" out already holds 42, so only the return value tells
// success.
template <class N>
bool ReadNumber(const std::string& body, N& out) {
    std::string_view s = Trimmed(body);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}
}  // namespace

// Accepts true and false in any letter case with blanks around them; "1" and "0" are refused and
// leave out as it was.
bool ReadScalar(const std::string& body, bool& out) {
    std::string s(Trimmed(body));
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true" || s == "false") {
        out = s == "true";
        return true;
    }
    return false;
}

bool ReadScalar(const std::string& body, std::string& out) {
    out = body;
    return true;
}

bool ReadScalar(const std::string& body, int32_t& out) {
    return ReadNumber(body, out);
}
bool ReadScalar(const std::string& body, float& out) {
    return ReadNumber(body, out);
}
bool ReadScalar(const std::string& body, int64_t& out) {
    return ReadNumber(body, out);
}

}  // namespace detail

}  // namespace krvo
