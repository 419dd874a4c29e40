/*
 * Turns each service call into one GET or POST on the shared webservice registry, with the reply
 * type picked by the template argument. The public methods pass a path, an optional form and the
 * callback to the local Load, which hands them on. Text that becomes part of a path is checked
 * before that. A refused value or an absent registry is logged and ends the call there, without
 * running the callback.
 */
#include "backend/MessageService.h"

#include <cctype>

#include "platform/engine/Log.h"

namespace krvo {
namespace {

template <class T>
void Load(const std::string& path, std::optional<RestfulLoader::Form> form, HTTPMethod method,
          std::function<void(const ServiceResponse<T>&)> callback) {
    WebserviceManager* registry = WebserviceManager::Instance();
    if (!registry) {
        engine::Log::Error("[Webservice Error]no registry for " + path);
        return;
    }
    registry->Load<T>(path, std::move(form), method, std::move(callback));
}

// Keys and platform names become one path segment; anything else is refused rather than
// allowed to change the path.
bool IsPathSegment(const std::string& text) {
    if (text.empty())
        return false;
    // The cast matters: std::isalnum is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            return false;
    // Dots are allowed, so "1.2" passes, but "." and ".." alone would act as path steps.
    return text != "." && text != "..";
}

}  // namespace

void MessageService::GetMessage(Callback<ItemList<Message>> callback) {
    Load<ItemList<Message>>("/message", std::nullopt, HTTPMethod::GET, std::move(callback));
}

void MessageService::AcceptMessage(const std::string& bonusDetailId, Callback<Message> callback) {
    // The id travels in the form, not in the path, so IsPathSegment is not applied.
    RestfulLoader::Form form{{"bonusDetailId", bonusDetailId}};
    Load<Message>("/message/accept", std::move(form), HTTPMethod::POST, std::move(callback));
}

void ParamaterService::GetParamater(const std::string& key, Callback<Paramater> callback) {
    if (!IsPathSegment(key)) {
        engine::Log::Error("[Webservice Error]refused parameter key " + key);
        return;
    }
    Load<Paramater>("/paramater/" + key, std::nullopt, HTTPMethod::GET, std::move(callback));
}

void ParamaterService::GetParamaters(Callback<ItemList<Paramater>> callback) {
    Load<ItemList<Paramater>>("/paramater", std::nullopt, HTTPMethod::GET, std::move(callback));
}

void VersionService::GetVersion(const std::string& platform,
                                std::function<void(const ServiceResponse<Version>&)> callback) {
    if (!IsPathSegment(platform)) {
        engine::Log::Error("[Webservice Error]refused platform " + platform);
        return;
    }
    Load<Version>("/version/" + platform, std::nullopt, HTTPMethod::GET, std::move(callback));
}

}  // namespace krvo
