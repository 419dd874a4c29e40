// Store receipts as the local backend checks them: the envelope {"Store", "TransactionID",
// "Payload"} of the local store, its payload's Ed25519 signature under the store's public key
// (the backend holds no private key), the product it was bought for, and each transaction
// granted once. Thread-safe through the database lock.
#pragma once

#include <string>
#include <string_view>

#include "devserver/webservice/Database.h"
#include "devserver/webservice/Router.h"

namespace devserver {

class StoreReceipts {
public:
    explicit StoreReceipts(Database& db);

    // The transaction id of a receipt signed by the store for the product. Throws
    // RequestError "invalid_receipt" on anything else (not JSON, another store, a bad or
    // missing signature, another product, no public key configured).
    [[nodiscard]] static std::string Check(std::string_view publicKeyPem, std::string_view receipt,
                                           std::string_view productId);

    // Marks the transaction granted; call inside the transaction that grants it. Throws
    // RequestError "receipt_used" when it was granted before.
    void MarkGranted(std::string_view transactionId, std::string_view accountId,
                     std::string_view productId);

private:
    Database& _db;
};

}  // namespace devserver
