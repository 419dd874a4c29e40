// The earlier backend's plain-HTTP services that the app carries without calling them:
// messages with a chip gift (MessageService, MessageManager), named parameters
// (ParamaterService) and app versions (VersionService). Static calls; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>

#include "backend/ItemList.h"
#include "backend/QorvexRecord.h"
#include "backend/WebserviceManager.h"

namespace krvo {

// One message as the service returns it. Fields() ties each member to its field name, so a new
// member also needs an entry there.
struct Message {
    std::string id, title, content, key;
    // Stays 0 until a value is assigned, so a message without a gift reads as zero chips.
    int64_t chipGift = 0;

    static constexpr auto Fields() {
        return std::tuple{RecordField("id", &Message::id), RecordField("title", &Message::title),
                          RecordField("content", &Message::content),
                          RecordField("key", &Message::key),
                          RecordField("chipGift", &Message::chipGift)};
    }
};

// The text form of one parameter: data is kept as a plain string and any conversion is left to the
// caller.
struct Paramater {
    std::string id, key, data;

    static constexpr auto Fields() {
        return std::tuple{RecordField("id", &Paramater::id), RecordField("key", &Paramater::key),
                          RecordField("data", &Paramater::data)};
    }
};

struct Version {
    std::string id, version, decription, link;

    // The quoted names are separate from the member names: renaming a member leaves the field name
    // as it is, while editing the string changes which field is matched. "decription" is spelled
    // alike in both.
    static constexpr auto Fields() {
        return std::tuple{
            RecordField("id", &Version::id), RecordField("version", &Version::version),
            RecordField("decription", &Version::decription), RecordField("link", &Version::link)};
    }
};

class MessageService {
public:
    // The argument is the payload type only; the ServiceResponse wrapper is added here, so callers
    // write Callback<Message>.
    template <class T>
    using Callback = std::function<void(const ServiceResponse<T>&)>;

    static void GetMessage(Callback<ItemList<Message>> callback);
    static void AcceptMessage(const std::string& bonusDetailId, Callback<Message> callback);
};

class ParamaterService {
public:
    template <class T>
    using Callback = std::function<void(const ServiceResponse<T>&)>;

    // The key must be a single path segment of letters, digits, "_", "-" or "."; otherwise the
    // callback is not called.
    static void GetParamater(const std::string& key, Callback<Paramater> callback);
    static void GetParamaters(Callback<ItemList<Paramater>> callback);
};

class VersionService {
public:
    // The platform follows the same rule as a parameter key.
    static void GetVersion(const std::string& platform,
                           std::function<void(const ServiceResponse<Version>&)> callback);
};

class MessageManager {
public:
    // Forwards to MessageService and keeps no state; the callback is moved along.
    static void GetMessage(MessageService::Callback<ItemList<Message>> callback) {
        MessageService::GetMessage(std::move(callback));
    }
};

class ParamaterManager {};
class VersionManager {};

}  // namespace krvo
