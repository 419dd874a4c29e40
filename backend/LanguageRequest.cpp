#include "backend/LanguageRequest.h"

#include <utility>

#include "backend/QorvexRequest.h"

namespace krvo {

namespace {

// The built-in request with its version, or null for it when there is none to send.
class VersionedLanguageRequest : public QorvexRequest::LanguageRequest {
public:
    explicit VersionedLanguageRequest(const std::optional<std::string>& version) {
        if (version) {
            setVersion(*version);
        } else {
            data.AddString("version", std::nullopt);
        }
    }
};

}  // namespace

void SendLanguageRequest(const std::optional<std::string>& version,
                         std::function<void(const nlohmann::ordered_json&)> reply) {
    VersionedLanguageRequest request(version);
    request.Send(
        [reply = std::move(reply)](const QorvexResponse& response) { reply(response.Node()); });
}

}  // namespace krvo
