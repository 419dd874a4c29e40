// The configuration request: the default records of a local deployment, each replaced by a
// record stored under its short code; the realtime record names the realtime server's real
// address once the server has set it, and the default links its own plain-HTTP address.
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string_view>

#include "devserver/webservice/DefaultConfig.h"
#include "devserver/webservice/ShopCatalogue.h"
#include "devserver/webservice/WebServiceServer.h"
#include "devserver/webservice/WebServiceStore.h"
#include "platform/engine/Log.h"

namespace devserver {

std::filesystem::path DefaultConfigPath() {
    if (const char* path = std::getenv("KRVO_DEVSERVER_CONFIG"); path && *path)
        return path;
#ifdef KRVO_DEVSERVER_DATA_DIR
    // The build names the folder: __FILE__ may be relative to the build folder (ccache).
    return std::filesystem::path(KRVO_DEVSERVER_DATA_DIR) / "default_config.json";
#else
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" /
           "default_config.json";
#endif
}

const Json& DefaultConfig() {
    static const Json config = [] {
        std::ifstream in(DefaultConfigPath(), std::ios::binary);
        Json parsed = in ? Json::parse(in, nullptr, /*allow_exceptions=*/false) : Json();
        if (!parsed.is_object()) {
            engine::Log::Error("[Devserver] no default configuration at " +
                               DefaultConfigPath().string());
            return Json::object();
        }
        // The shop's record names the packs of the catalogue, so the two never disagree.
        if (!parsed.contains("shopConfig"))
            parsed["shopConfig"] = ShopCatalogue::ConfigRecord();
        return parsed;
    }();
    return config;
}

namespace {

// The default records' links name the plain-HTTP paths of a deployment on the default port.
constexpr std::string_view DEFAULT_HTTP_BASE = "http://127.0.0.1:8090";

// Points every link of the default records at this server's own plain-HTTP listener.
void Rebase(Json& value, const std::string& base) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.starts_with(DEFAULT_HTTP_BASE))
            value = base + text.substr(DEFAULT_HTTP_BASE.size());
    } else if (value.is_structured()) {
        for (auto& item : value)
            Rebase(item, base);
    }
}

Json ConfigRecords(RequestContext& ctx) {
    std::string shortCode = attr::StringOr(ctx.request, "shortCode", "");
    Json records = DefaultConfig();
    Rebase(records, ctx.server.HttpBase());
    for (const auto& [code, text] : ctx.store.ConfigRecords()) {
        Json stored = Json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (stored.is_discarded()) {
            engine::Log::Error("[Devserver] stored configuration record " + code +
                               " is not JSON; serving the default");
            continue;
        }
        records[code] = std::move(stored);
    }
    if (const auto endpoint = ctx.server.ServedRealtimeEndpoint()) {
        Json& realtime = records["realtimeConfig"];
        if (!realtime.is_object())
            realtime = Json::object();
        realtime["host"] = endpoint->host;
        realtime["local_host"] = endpoint->host;
        realtime["port"] = endpoint->port;
    }
    if (shortCode.empty())
        return reply::Data(std::move(records));
    auto it = records.find(shortCode);
    if (it == records.end())
        throw RequestError("config_not_found");
    Json data = Json::object();
    data[shortCode] = *it;
    return reply::Data(std::move(data));
}

}  // namespace

void RegisterConfigHandlers(Router& router) {
    router.OnRequest(".ConfigRequest", ConfigRecords, Router::Access::Anyone);
}

}  // namespace devserver
