// The web-service backend's side of the realtime card tables: variants from the served
// configuration ("appConfig" variants), balances from the accounts, settlements recorded and
// applied in the chip ledger (and the new balance pushed to the account's clients), experience
// in the profile, friends told of seat changes. Never throws: a store failure is logged and
// reported as nothing done. Safe from the realtime server's thread (the database lock; pushes are
// posted to the web service's thread). The web-service server must outlive it.
#pragma once

#include "devserver/TableBackend.h"

namespace devserver {

class WebServiceServer;

class WebServiceTableBackend : public TableBackend {
public:
    explicit WebServiceTableBackend(WebServiceServer& server) : _server(server) {}

    [[nodiscard]] std::vector<TableVariant> Variants() override;
    [[nodiscard]] std::optional<int64_t> Balance(const std::string& accountId) override;
    std::optional<Applied> Settle(const ChipEntry& entry) override;
    void AddExperience(const std::string& accountId, int64_t points) override;
    // Tells the account's friends where it is now.
    void TableStatusChanged(const std::string& accountId,
                            const std::optional<CardTablePresence>& table) override;

private:
    std::optional<Applied> Record(const ChipEntry& entry);
    void Award(const std::string& accountId, int64_t points);

    WebServiceServer& _server;
};

}  // namespace devserver
