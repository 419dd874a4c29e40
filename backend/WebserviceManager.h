// The registry and scheduler of the data services, and the entry point of the plain-HTTP
// service. It registers the catalogue of services on its first frame, loads the required ones
// in their timed order after each login (InitRequiteService), runs the 1 s, 60 s and 3600 s
// ticks once they are loaded and resets them at logout. It refers to the services and owns
// none of them. Load<T> puts the plain-HTTP service's base address before a path and turns the
// answer into a typed ServiceResponse<T>; a network failure raises InternetErrorHandler instead.
// One instance for the app (Singleton: made on first use, kept across scenes). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "backend/AuthDetail.h"
#include "backend/BaseServiceManager.h"
#include "backend/QxData.h"
#include "backend/RestfulLoader.h"
#include "foundation/Singleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Log.h"
#include "platform/net/JsonScan.h"

namespace krvo {

template <class T>
struct ServiceResponse {
    int32_t Code = 0;
    std::optional<T> Data;  // only for status 200
    std::string RawData;
    std::string Url;

    static ServiceResponse Make(int64_t status, std::string body, std::string url);
};

class WebserviceManager : public Singleton<WebserviceManager> {
public:
    static constexpr int32_t RESTFUL_PORT = 8090;
    static constexpr const char* RESTFUL_PATH = "/morvi-resful-service";
    static constexpr double TICK_SECONDS = 1;
    static constexpr double TICK_MINUTE_SECONDS = 60;
    static constexpr double TICK_HOUR_SECONDS = 3600;

    engine::Event<> InitWebserviceCompleteHandler;
    engine::Event<> InitWebserviceFailHandler;
    engine::Event<> InternetErrorHandler;
    [[nodiscard]] bool IsInitService() const { return _isInitService; }
    // Whether the registry, when one exists, has loaded the required services. Asking never
    // makes one.
    [[nodiscard]] static bool IsInitServiceLoaded();

    // Starts loading the required services, as a timed routine of the app controller (of the
    // registry itself when no controller exists). Once after each successful login.
    void InitRequiteService();
    // Logout: not loaded any more; every registered service is reset, in registration order.
    void ResetData();

    // The services in registration order and the required ones in their load order.
    struct Catalogue {
        std::vector<BaseServiceManager*> services;
        std::vector<IRequireService*> required;
    };
    // The app layer sets the full catalogue at start-up, since most services live in the
    // feature folders above this one; unset, only this folder's own services are registered.
    // The function is called once per registry, at its registration.
    static void SetCatalogue(std::function<Catalogue()> catalogue) {
        _catalogue = std::move(catalogue);
    }

    // Registers one more service after the fixed list (registering those first): it is started
    // at once, then ticked and reset like them. The caller keeps it alive while registered.
    void AddService(BaseServiceManager& service);

    [[nodiscard]] const std::vector<BaseServiceManager*>& Services() const { return _services; }
    [[nodiscard]] const std::vector<IRequireService*>& Requires() const { return _requires; }

    // Unset: nothing in the app signs in to the plain-HTTP service itself.
    static inline std::optional<AuthDetail> authDetailOldSystem;

    // "http://" + host + ":" + port + "/morvi-resful-service"; the host is a setting.
    static void SetRestfulHost(std::string host, int32_t port = RESTFUL_PORT);
    [[nodiscard]] static std::string RestfulBaseUrl();

    template <class T>
    void Load(const std::string& pathUrl, std::optional<RestfulLoader::Form> bodyParam,
              HTTPMethod method, std::function<void(const ServiceResponse<T>&)> callback);

    template <class T>
    void OnCompleteLoadRestful(const RestfulResponse& response,
                               const std::function<void(const ServiceResponse<T>&)>& callback);
    virtual void OnErrorLoadResful(const std::string& error);
    virtual void OnInitWebserviceComplete();
    virtual void OnInitWebserviceFail();
    virtual void OnInternetError();

protected:
    void OnFirstFrame() override;

private:
    void Register();
    engine::Routine LoadRequiredServices();
    void OnInitServiceHandler(bool ok);
    engine::Routine TickLoop(double seconds, void (BaseServiceManager::*tick)());

    // The plain-HTTP token: the old system's when set, else the web-service session's, so
    // the service can tell whose wheel it is.
    [[nodiscard]] static std::string RestfulToken();
    static void LogUnexpectedStatus(const RestfulResponse& response);

    bool _isInitService = false;
    int32_t _countRequireService = 0;
    bool _initRequireService = false;
    std::vector<IRequireService*> _requires;
    std::vector<BaseServiceManager*> _services;
    bool _registered = false;
    static inline std::string _restfulHost = "127.0.0.1";
    static inline int32_t _restfulPort = RESTFUL_PORT;
    static inline std::function<Catalogue()> _catalogue;
};

namespace detail {

bool ReadScalar(const std::string& body, bool& out);
bool ReadScalar(const std::string& body, std::string& out);
bool ReadScalar(const std::string& body, int32_t& out);
bool ReadScalar(const std::string& body, float& out);
bool ReadScalar(const std::string& body, int64_t& out);

template <class T>
constexpr bool IsScalar =
    std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, int32_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, int64_t>;

}  // namespace detail

template <class T>
ServiceResponse<T> ServiceResponse<T>::Make(int64_t status, std::string body, std::string url) {
    ServiceResponse<T> out;
    out.Url = std::move(url);
    out.Code = static_cast<int32_t>(status);
    out.RawData = std::move(body);
    if (out.Code != 200)
        return out;
    if constexpr (detail::IsScalar<T>) {
        T value{};
        if (detail::ReadScalar(out.RawData, value)) {
            out.Data = value;
        } else {
            engine::Log::Error("[Webservice Error]cannot read the answer of " + out.Url);
        }
    } else {
        std::string text = out.RawData;
        // A top-level array reads into the record's "items" list.
        if (!text.empty() && text.front() == '[')
            text = "{\"items\":" + text + "}";
        try {
            if (auto refusal =
                    platform::JsonScan::Refusal(text, QxData::MAX_TEXT_BYTES, QxData::MAX_DEPTH))
                throw Error("the body is refused: " + *refusal);
            Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
            if (parsed.is_discarded())
                throw Error("the body is not JSON");
            out.Data = parsed.template get<T>();
        } catch (const std::exception& e) {
            engine::Log::Error("[Webservice Error]cannot read the answer of " + out.Url + ": " +
                               e.what());
        }
    }
    return out;
}

template <class T>
void WebserviceManager::Load(const std::string& pathUrl,
                             std::optional<RestfulLoader::Form> bodyParam, HTTPMethod method,
                             std::function<void(const ServiceResponse<T>&)> callback) {
    RestfulLoader* loader = RestfulLoader::Instance();
    if (!loader)
        return;  // the app is quitting
    engine::Ref<WebserviceManager> self(this);
    loader->Load(
        RestfulBaseUrl() + pathUrl, std::move(bodyParam), method, RestfulToken(),
        [self, callback](const RestfulResponse& response) {
            if (WebserviceManager* live = self.Get())
                live->OnCompleteLoadRestful<T>(response, callback);
        },
        [self](const std::string& error) {
            if (WebserviceManager* live = self.Get())
                live->OnErrorLoadResful(error);
        });
}

template <class T>
void WebserviceManager::OnCompleteLoadRestful(
    const RestfulResponse& response,
    const std::function<void(const ServiceResponse<T>&)>& callback) {
    auto built = ServiceResponse<T>::Make(response.ResponseCode, response.Data, response.Url);
    if (built.Code != 200 && built.Code != 409 && built.Code != 404)
        LogUnexpectedStatus(response);
    if (callback)
        callback(built);
}

}  // namespace krvo
