// The web-service backend's side of the realtime card tables and dice rooms: variants from the
// served configuration ("appConfig" variants), balances from the accounts, settlements recorded
// and applied in the chip ledger (and the new balance pushed to the account's clients, tagged
// with the entry's log), experience in the profile, the dice lock from the named values, friends
// told of seat changes. Never throws: a store failure is logged and reported as nothing done.
// Safe from the realtime server's thread (the database lock; pushes are posted to the web
// service's thread). The web-service server must outlive it.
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
    std::optional<Applied> Debit(const ChipEntry& entry) override;
    void AddExperience(const std::string& accountId, int64_t points) override;
    [[nodiscard]] std::optional<AccountHoldings> Holdings(const std::string& accountId) override;
    [[nodiscard]] int64_t DiceLockRemainingMs() override;

    // The named value holding the dice game's opening time (UTC milliseconds).
    static constexpr const char* DICE_UNLOCK_AT = "baucua_unlock_at";
    // Tells the account's friends where it is now.
    void TableStatusChanged(const std::string& accountId,
                            const std::optional<CardTablePresence>& table) override;

private:
    // whole: a debit the balance does not cover is refused, not cut.
    std::optional<Applied> Record(const ChipEntry& entry, bool whole);
    std::optional<Applied> Guarded(const ChipEntry& entry, bool whole);
    void Award(const std::string& accountId, int64_t points);

    WebServiceServer& _server;
};

}  // namespace devserver
