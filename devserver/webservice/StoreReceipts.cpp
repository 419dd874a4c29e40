/*
 * Checking a receipt and recording its use are two separate steps. Check is static and touches no
 * database: it unwraps three nested layers of JSON and returns the transaction id. MarkGranted
 * then stores that id, and the table's primary key is what makes a second grant fail. Callers run
 * Check first and MarkGranted inside the granting transaction.
 */
#include "devserver/webservice/StoreReceipts.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/services/Store.h"
#include "platform/services/StoreSignature.h"

namespace devserver {

StoreReceipts::StoreReceipts(Database& db) : _db(db) {
    _db.Exec(R"sql(
        CREATE TABLE IF NOT EXISTS store_receipts (
            transaction_id TEXT PRIMARY KEY,
            account_id TEXT NOT NULL,
            product_id TEXT NOT NULL,
            granted_at INTEGER NOT NULL);
    )sql");
}

std::string StoreReceipts::Check(std::string_view publicKeyPem, std::string_view receipt,
                                 std::string_view productId) {
    const RequestError invalid("invalid_receipt");
    if (publicKeyPem.empty()) {
        engine::Log::Error("[Devserver] no store public key configured: receipt refused");
        throw invalid;
    }
    // With exceptions off, bad JSON yields a discarded value, which is not an object, so the next
    // test refuses it like any other malformed receipt.
    Json envelope = Json::parse(receipt, nullptr, /*allow_exceptions=*/false);
    if (!envelope.is_object() ||
        envelope.value("Store", Json()) != platform::LocalStore::STORE_NAME ||
        !envelope.value("TransactionID", Json()).is_string() ||
        !envelope.value("Payload", Json()).is_string())
        throw invalid;
    Json payload = Json::parse(envelope["Payload"].get<std::string>(), nullptr, false);
    if (!payload.is_object() || !payload.value("data", Json()).is_string() ||
        !payload.value("signature", Json()).is_string())
        throw invalid;
    // The signature covers the exact bytes of this string, so it is verified as received and
    // parsed only afterwards; re-serialised JSON could differ in spacing or key order. The
    // reference points into payload, which must outlive it.
    const std::string& data = payload["data"].get_ref<const std::string&>();
    if (!platform::StoreSignature::Verify(publicKeyPem, data,
                                          payload["signature"].get_ref<const std::string&>()))
        throw invalid;
    Json signed_ = Json::parse(data, nullptr, false);
    // The envelope itself is unsigned. Its TransactionID counts only because it must equal the one
    // inside the signed data.
    if (!signed_.is_object() || signed_.value("product", Json()) != productId ||
        signed_.value("transaction", Json()) != envelope["TransactionID"] ||
        !signed_.value("time", Json()).is_number_integer())
        throw invalid;
    std::string transaction = envelope["TransactionID"].get<std::string>();
    if (transaction.empty())
        throw invalid;
    return transaction;
}

void StoreReceipts::MarkGranted(std::string_view transactionId, std::string_view accountId,
                                std::string_view productId) {
    auto lock = _db.Lock();
    Statement s(_db,
                "INSERT OR IGNORE INTO store_receipts (transaction_id, account_id, product_id, "
                "granted_at) VALUES (?1, ?2, ?3, ?4)");
    s.Bind(1, transactionId)
        .Bind(2, accountId)
        .Bind(3, productId)
        .Bind(4, engine::Clock::NowUtcMs());
    // A known transaction id makes the insert a no-op that changes 0 rows instead of an SQL error,
    // and that becomes "receipt_used".
    if (s.Run() != 1)
        throw RequestError("receipt_used");
}

}  // namespace devserver
