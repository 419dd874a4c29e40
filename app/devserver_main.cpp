// krvo-devserver: the local web-service backend (WebSocket endpoint and plain-HTTP paths) and
// the local realtime server, whose zone logins check the web service's sessions. With
// --grant-staff NAME it only gives the account of that user name the staff right in the data
// folder's store, and exits.
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/realtime/BauCuaRoomExtension.h"
#include "devserver/realtime/CardZoneExtension.h"
#include "devserver/realtime/RealtimeServer.h"
#include "devserver/webservice/AdminGate.h"
#include "devserver/webservice/WebServiceServer.h"
#include "devserver/webservice/WebServiceTableBackend.h"
#include "platform/engine/Log.h"

namespace {

// A signal handler may write little else than a volatile sig_atomic_t, so it only sets this flag
// and the loop in main does the stopping.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) {
    g_stop = 1;
}

// Takes the whole text or nothing: "80x" stops after 2 of 3 characters and is refused, and empty
// text makes stoi throw, which also gives false. On failure port is left as it was. 0 passes, so a
// caller that cannot use it must check for itself.
bool ParsePort(std::string_view text, uint16_t& port) {
    try {
        size_t used = 0;
        int value = std::stoi(std::string(text), &used);
        // The range is checked before the cast, which would turn 65536 into 0.
        if (used != text.size() || value < 0 || value > 65535)
            return false;
        port = static_cast<uint16_t>(value);
        return true;
    } catch (...) {
        return false;
    }
}

// Gives the exit status 2 of a bad command line; failures at work give 1.
int Usage() {
    std::cerr << "usage: krvo-devserver [--port N] [--http-port N] [--data-dir DIR] "
                 "[--address IP] [--language-file FILE] [--realtime-port N] "
                 "[--store-public-key FILE] [--no-bots] [--guest-chips N] "
                 "[--realtime-public-port N] [--chat-max-members N] [--welcome-gift CHIPS]\n"
                 "       krvo-devserver [--data-dir DIR] --grant-staff USER_NAME\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    devserver::WebServiceOptions options;
    options.httpPort = 8090;
    // Shorter than the client's own 3 s, so a player who waits for the client is never refused.
    options.chatSendCooldown = std::chrono::milliseconds(2000);
    devserver::RealtimeServerSettings realtime;
    // Bots keep a lone player company at the card tables.
    devserver::CardZoneSettings zone;
    zone.table.bots = true;
    // The realtime port the web service names to clients, when a relay stands in front.
    std::optional<uint16_t> publicRealtimePort;
    std::optional<std::string> grantStaff;
    // Read before the arguments, so --data-dir overrides the environment.
    if (const char* dir = std::getenv("KRVO_DEVSERVER_DATA"))
        options.dataDir = dir;
    // Run from the source tree, the shipped language package is served.
    if (std::filesystem::exists("devserver/data/language_package.json"))
        options.languagePackagePath = "devserver/data/language_package.json";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Steps i past the value, so the loop does not read it as an option. At the end of the
        // line it gives "", which every option that calls it refuses.
        auto value = [&]() -> std::string_view {
            return i + 1 < argc ? argv[++i] : "";
        };
        if (arg == "--port") {
            if (!ParsePort(value(), options.port))
                return Usage();
        } else if (arg == "--http-port") {
            uint16_t port = 0;
            if (!ParsePort(value(), port))
                return Usage();
            options.httpPort = port;
        } else if (arg == "--data-dir") {
            options.dataDir = std::string(value());
            if (options.dataDir.empty())
                return Usage();
        } else if (arg == "--realtime-port") {
            if (!ParsePort(value(), realtime.port))
                return Usage();
        } else if (arg == "--language-file") {
            options.languagePackagePath = std::string(value());
            if (options.languagePackagePath.empty())
                return Usage();
        } else if (arg == "--store-public-key") {
            std::ifstream file{std::string(value())};
            std::stringstream text;
            text << file.rdbuf();
            // An unopened file fails the stream test, and an empty one is caught by its text.
            if (!file || text.str().empty()) {
                std::cerr << "krvo-devserver: cannot read the store public key\n";
                return 2;
            }
            options.storePublicKeyPem = text.str();
        } else if (arg == "--guest-chips") {
            const std::string text(value());
            int64_t chips = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), chips);
            // from_chars stops at the first character it cannot use, so "12k" ends before the end
            // of the text and is refused, as is a number too large for int64_t. 0 chips are
            // allowed.
            if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
                chips < 0)
                return Usage();
            options.guestChips = chips;
        } else if (arg == "--realtime-public-port") {
            uint16_t port = 0;
            // 0 is refused here because clients are told this number as it stands.
            if (!ParsePort(value(), port) || port == 0)
                return Usage();
            publicRealtimePort = port;
        } else if (arg == "--chat-max-members") {
            const std::string text(value());
            size_t used = 0;
            try {
                options.chatMaxMembers = std::stoul(text, &used);
            } catch (...) {
                return Usage();
            }
            if (used != text.size())
                return Usage();
        } else if (arg == "--welcome-gift") {
            const std::string text(value());
            size_t used = 0;
            int64_t chips = 0;
            try {
                chips = std::stoll(text, &used);
            } catch (...) {
                return Usage();
            }
            // Unlike --guest-chips, a gift of 0 is refused.
            if (used != text.size() || chips <= 0)
                return Usage();
            devserver::WebServiceOptions::WelcomeGift gift;
            gift.title = "Chào mừng!";
            gift.message = "Quà chào mừng bạn đến với Tiến Lên.";
            // One package in a list: 5000 gives [{"value": 5000, "type": "CHIP"}].
            gift.packages = devserver::Json::array({{{"value", chips}, {"type", "CHIP"}}});
            options.welcomeGift = gift;
        } else if (arg == "--grant-staff") {
            // Only noted here and carried out after the loop, so a --data-dir later on the line
            // still picks the store.
            grantStaff = std::string(value());
            if (grantStaff->empty())
                return Usage();
        } else if (arg == "--no-bots") {
            zone.table.bots = false;
        } else if (arg == "--address") {
            options.address = std::string(value());
            if (options.address.empty())
                return Usage();
        } else {
            return Usage();
        }
    }
    // Works on the store directly and returns before any server is made.
    if (grantStaff) {
        try {
            devserver::WebServiceStore store(options.dataDir, options.passwordIterations);
            const auto id = devserver::AdminGate::SetStaff(store, *grantStaff, true);
            if (!id) {
                std::cerr << "krvo-devserver: no account has the user name " << *grantStaff << "\n";
                return 1;
            }
            std::cout << "staff right given to account " << *id << "\n";
            return 0;
        } catch (const std::exception& e) {
            std::cerr << "krvo-devserver: cannot open the store: " << e.what() << "\n";
            return 1;
        }
    }
    // Set before the servers start, so a stop asked for during start-up is kept in the flag and
    // ends the loop at its first test.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        devserver::WebServiceServer server(options);
        server.Start();
        realtime.host = options.address;
        // Declared after server and before realtimeServer: locals are destroyed in reverse, so the
        // zones that hold a pointer to tables go before it, and tables goes before the server it
        // uses.
        devserver::WebServiceTableBackend tables(server);
        devserver::RealtimeServer realtimeServer(realtime, server.Verifier());
        std::vector<const devserver::CardZoneExtension*> zones;
        for (const std::string& name : realtime.zones) {
            auto extension = std::make_unique<devserver::CardZoneExtension>(&tables, zone);
            // The plain pointer is taken before the move hands ownership to realtimeServer; zones
            // only observes and is valid as long as the extensions live there.
            zones.push_back(extension.get());
            realtimeServer.SetZoneExtension(name, std::move(extension));
        }
        // The dice rooms, settled through the same ledger.
        devserver::BauCuaRoomExtension::Register(realtimeServer, tables, {});
        if (!realtimeServer.Start())
            return 1;
        // Port() is read once the server has started; a --realtime-public-port takes its place in
        // what clients are told.
        server.SetRealtimeEndpoint(options.address,
                                   publicRealtimePort.value_or(realtimeServer.Port()));
        // A table is a realtime room or one of the zones' card tables.
        server.SetTableDirectory([&realtimeServer, zones](const std::string& id) {
            // Room names are tried first. Otherwise the whole id must be a number: "12" asks each
            // zone for table 12, while "12a" is no table.
            if (realtimeServer.HasRoom(id))
                return true;
            int32_t number = 0;
            const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
            if (error != std::errc() || end != id.data() + id.size())
                return false;
            for (const devserver::CardZoneExtension* zone : zones)
                if (zone->HasTable(number))
                    return true;
            return false;
        });
        // Who is at a card table is the zones' word.
        server.SetCardTables(
            [zones](const std::string& accountId) -> std::optional<devserver::CardTablePresence> {
                // The first zone that knows the account answers; nullopt means it sits at no card
                // table.
                for (const devserver::CardZoneExtension* zone : zones)
                    if (auto table = zone->CardTableOf(accountId))
                        return table;
                return std::nullopt;
            });
        engine::Log::Info("[Devserver] realtime on " + options.address + ":" +
                          std::to_string(realtimeServer.Port()));
        engine::Log::Info("[Devserver] plain HTTP on " + options.address + ":" +
                          std::to_string(server.HttpPort().value_or(server.Port())));
        while (!g_stop) {
            // 100,000,000 ns is 0.1 s, so the flag is seen within about that time without a busy
            // loop.
            struct timespec pause = {0, 100 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        // Both callbacks reach into realtimeServer and its zones, so they are taken out before it
        // stops.
        server.SetTableDirectory({});
        server.SetCardTables({});
        // The realtime side stops first, as its logins and table settlements go through the web
        // service.
        realtimeServer.Stop();
        server.Stop();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Devserver] cannot start: ") + e.what());
        return 1;
    }
    return 0;
}
