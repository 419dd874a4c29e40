#include "devserver/realtime/CardZoneExtension.h"

#include "platform/engine/Log.h"

namespace devserver {

void CardZoneExtension::OnRequest(RealtimeServer& /*server*/, const RealtimeUser& sender,
                                  const std::string& cmd, const platform::ParamObject& params,
                                  const platform::Room* /*room*/) {
    if (cmd == "keep-alive") {
        return;
    }
    if (cmd == "a.1") {
        // The balance is the store's; the claimed one is not kept.
        IsSender(sender, cmd, params);
        return;
    }
    if (cmd == "a.7") {
        if (IsSender(sender, cmd, params)) {
            _players[sender.Id()] = {params.GetUtfString("name"),
                                     params.GetUtfString("skin.borderId")};
        }
        return;
    }
    if (cmd == "t.19") {
        engine::Log::Info("[Realtime] no table to return to for " + sender.Name());
        return;
    }
    engine::Log::Warning("[Realtime] ignored the unknown command " + cmd + " from " +
                         sender.Name());
}

void CardZoneExtension::OnUserDisconnected(RealtimeServer& /*server*/, const RealtimeUser& user) {
    _players.erase(user.Id());
}

std::optional<CardZoneExtension::PlayerInfo> CardZoneExtension::Player(int32_t userId) const {
    auto it = _players.find(userId);
    if (it == _players.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool CardZoneExtension::IsSender(const RealtimeUser& sender, const std::string& cmd,
                                 const platform::ParamObject& params) {
    if (params.GetUtfString("accountId") == sender.Name()) {
        return true;
    }
    engine::Log::Warning("[Realtime] ignored " + cmd + " from " + sender.Name() +
                         " for another account");
    return false;
}

}  // namespace devserver
