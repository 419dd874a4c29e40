#include "backend/WebserviceManager.h"

#include <charconv>

#include "backend/Qorvex.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

WebserviceManager& WebserviceManager::Instance() {
    if (WebserviceManager* found = engine::FindObjectOfType<WebserviceManager>())
        return *found;
    auto& object = engine::CreateObject("(singleton) WebserviceManager");
    object.SetPersistent(true);
    return object.AddComponent<WebserviceManager>();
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
std::string_view Trimmed(const std::string& body) {
    std::string_view s = body;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

template <class N>
bool ReadNumber(const std::string& body, N& out) {
    std::string_view s = Trimmed(body);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}
}  // namespace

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
