/*
 * Simulates an in-app store: it offers products from a fixed catalogue, signs receipts and keeps
 * paid purchases until they are confirmed. Initialize selects the products, restores saved
 * purchases and hands them to the listener; InitiatePurchase then adds new ones.
 * ConfirmPendingPurchase ends a purchase's life, and an unconfirmed one is handed over again at a
 * later Initialize that includes its product. Listener calls go through Later, so they run from
 * the main-thread queue and not inside the call that caused them.
 */
#include "platform/services/Store.h"

#include <openssl/rand.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/StoreSignature.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// Builds "LS-" plus 12 random bytes as 24 hex digits, 27 characters in total. A failed random
// source throws instead of giving a predictable id, and InitiatePurchase turns that into a failed
// purchase.
std::string NewTransactionId() {
    unsigned char bytes[12];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes for a transaction id");
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string id = "LS-";
    for (unsigned char b : bytes) {
        // High half first: byte 0xA7 becomes "a7".
        id.push_back(DIGITS[b >> 4]);
        id.push_back(DIGITS[b & 0xF]);
    }
    return id;
}

}  // namespace

const char* FailureName(StoreInitFailure reason) {
    // There is no default label, so a compiler can warn when a new reason lacks a case; a value
    // outside the enum falls through to "Unknown".
    switch (reason) {
        case StoreInitFailure::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case StoreInitFailure::NoProductsAvailable:
            return "NoProductsAvailable";
        case StoreInitFailure::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

const char* FailureName(PurchaseFailure reason) {
    switch (reason) {
        case PurchaseFailure::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailure::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailure::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailure::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailure::UserCancelled:
            return "UserCancelled";
        case PurchaseFailure::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailure::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailure::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

// The full set of products this store can sell, with price texts ready for display. Initialize
// offers the part of it that the app asks for, and an id absent here is left out.
const std::vector<LocalStore::CatalogueEntry>& LocalStore::Catalogue() {
    static const std::vector<CatalogueEntry> catalogue = {
        {"krvo.chip.1", "$0.99"}, {"krvo.chip.2", "$1.99"},  {"krvo.chip.3", "$4.99"},
        {"krvo.chip.4", "$9.99"}, {"krvo.chip.5", "$19.99"}, {"krvo.gem.1", "$0.99"},
        {"krvo.gem.2", "$4.99"},  {"krvo.gem.3", "$9.99"},   {"krvo.piggy", "$2.99"}};
    return catalogue;
}

LocalStore::LocalStore(std::string privateKeyPem) : _privateKeyPem(std::move(privateKeyPem)) {}

// Posts a step that runs only while _life still exists. The steps capture this, so without the
// check one queued before the store's destruction would use a dead object.
void LocalStore::Later(std::function<void()> step) {
    engine::MainThread::Post([life = std::weak_ptr<int>(_life), step = std::move(step)] {
        if (life.lock())
            step();
    });
}

void LocalStore::Initialize(const std::vector<std::string>& productIds, StoreListener listener) {
    // Posted steps read _listener when they run, so they reach the listener set at that time.
    _listener = std::move(listener);
    // This script gives no answer at all, which lets a caller's handling of a silent store be
    // exercised.
    if (_initScript == InitScript::Never)
        return;
    if (_initScript == InitScript::Fail) {
        Later([this] {
            if (_listener.initializeFailed)
                _listener.initializeFailed(StoreInitFailure::PurchasingUnavailable);
        });
        return;
    }
    // Rebuilt from the requested ids; an id listed twice still gives one entry, as the map is
    // keyed by id.
    _products.clear();
    for (const std::string& id : productIds) {
        auto entry = std::find_if(Catalogue().begin(), Catalogue().end(),
                                  [&](const CatalogueEntry& e) { return e.id == id; });
        if (entry != Catalogue().end())
            _products[id] = StoreProduct{id, id, true, entry->price, "", ""};
    }
    if (_products.empty()) {
        Later([this] {
            if (_listener.initializeFailed)
                _listener.initializeFailed(StoreInitFailure::NoProductsAvailable);
        });
        return;
    }
    // Must follow the product selection, because saved purchases are matched against _products and
    // the others are skipped.
    LoadPending();
    Later([this] {
        // Set in the posted step and not in Initialize itself, so Product and InitiatePurchase
        // refuse until then. The listener hears initialized before it gets any restored purchase.
        _initialized = true;
        if (_listener.initialized)
            _listener.initialized();
        // A snapshot: the listener may confirm purchases while they are handed over.
        for (const StoreProduct& pending : std::vector<StoreProduct>(_pending))
            if (_listener.processPurchase)
                _listener.processPurchase(pending);
    });
}

// Returns a copy, or nothing before initialisation finishes or for an id that was not selected.
std::optional<StoreProduct> LocalStore::Product(const std::string& id) const {
    if (!_initialized)
        return std::nullopt;
    auto it = _products.find(id);
    if (it == _products.end())
        return std::nullopt;
    return it->second;
}

// Makes a paid copy of a product with a new transaction id and a signed receipt. The id must be in
// _products, as at() throws otherwise; random or signing errors also leave as exceptions for
// InitiatePurchase to catch.
StoreProduct LocalStore::Bought(const std::string& productId) {
    StoreProduct product = _products.at(productId);
    product.transactionId = NewTransactionId();
    Json data = Json::object();
    data["product"] = productId;
    data["transaction"] = product.transactionId;
    data["time"] = engine::Clock::NowUtcMs();
    // Serialised once and used both for signing and in the payload, so the signature covers
    // exactly the bytes a verifier reads.
    std::string dataText = data.dump();
    Json payload = Json::object();
    payload["data"] = dataText;
    payload["signature"] = StoreSignature::Sign(_privateKeyPem, dataText);
    Json receipt = Json::object();
    receipt["Store"] = STORE_NAME;
    receipt["TransactionID"] = product.transactionId;
    // The payload goes in as text, not as a nested object. A reader parses the receipt, then
    // Payload, then data.
    receipt["Payload"] = payload.dump();
    product.receipt = receipt.dump();
    return product;
}

void LocalStore::InitiatePurchase(const std::string& productId) {
    // An unknown product, or a call before initialisation has finished, fails without using up a
    // scripted outcome.
    auto it = _products.find(productId);
    if (!_initialized || it == _products.end()) {
        StoreProduct unknown{productId, productId, false, "", "", ""};
        Later([this, unknown] {
            if (_listener.purchaseFailed)
                _listener.purchaseFailed(unknown, PurchaseFailure::ProductUnavailable);
        });
        return;
    }
    // Each accepted request takes one scripted outcome, and an empty queue means payment. With
    // Cancel and Pay queued, the first request is cancelled, the second pays, and so does a third.
    PurchaseScript script = PurchaseScript::Pay;
    if (!_purchaseScript.empty()) {
        script = _purchaseScript.front();
        _purchaseScript.pop_front();
    }
    if (script != PurchaseScript::Pay) {
        PurchaseFailure reason = script == PurchaseScript::Cancel
                                     ? PurchaseFailure::UserCancelled
                                     : PurchaseFailure::PaymentDeclined;
        StoreProduct product = it->second;
        Later([this, product, reason] {
            if (_listener.purchaseFailed)
                _listener.purchaseFailed(product, reason);
        });
        return;
    }
    StoreProduct product;
    // A receipt that cannot be made becomes a purchaseFailed call with SignatureInvalid. Nothing
    // has been added to _pending by then, so no unsigned purchase is saved.
    try {
        product = Bought(productId);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[LocalStore] cannot sign a receipt: ") + e.what());
        StoreProduct failed = it->second;
        Later([this, failed] {
            if (_listener.purchaseFailed)
                _listener.purchaseFailed(failed, PurchaseFailure::SignatureInvalid);
        });
        return;
    }
    // Kept before it is handed over, so a crash in between loses nothing.
    _pending.push_back(product);
    SavePending();
    Later([this, product] {
        if (_listener.processPurchase)
            _listener.processPurchase(product);
    });
}

void LocalStore::ConfirmPendingPurchase(const std::string& transactionId) {
    // remove_if moves the kept purchases forward and returns the new end. If that equals the old
    // end, the id was unknown or already confirmed, and nothing is written.
    auto it = std::remove_if(_pending.begin(), _pending.end(), [&](const StoreProduct& p) {
        return p.transactionId == transactionId;
    });
    if (it == _pending.end())
        return;
    _pending.erase(it, _pending.end());
    SavePending();
}

std::vector<StoreProduct> LocalStore::PendingPurchases() const {
    return _pending;
}

// Rewrites the whole list under one key after each change. Only the product id, transaction id and
// receipt are stored; the remaining fields come from _products on loading.
void LocalStore::SavePending() const {
    Json list = Json::array();
    for (const StoreProduct& p : _pending)
        list.push_back(
            Json{{"product", p.id}, {"transaction", p.transactionId}, {"receipt", p.receipt}});
    PreferenceStore::Instance().SetString(PENDING_KEY, list.dump());
}

void LocalStore::LoadPending() {
    _pending.clear();
    // With exceptions off, malformed text parses to a discarded value, which is not an array and
    // takes the warning branch. A key not yet saved reads as "[]", an empty list without a
    // warning.
    Json list =
        Json::parse(PreferenceStore::Instance().GetString(PENDING_KEY, "[]"), nullptr, false);
    if (!list.is_array()) {
        engine::Log::Warning("[LocalStore] unreadable pending purchases dropped");
        return;
    }
    for (const Json& entry : list) {
        // The object test comes first because value() throws on other types. A missing field
        // defaults to null, fails is_string and skips just that entry.
        if (!entry.is_object() || !entry.value("product", Json()).is_string() ||
            !entry.value("transaction", Json()).is_string() ||
            !entry.value("receipt", Json()).is_string())
            continue;
        auto product = _products.find(entry["product"].get<std::string>());
        if (product == _products.end())
            continue;
        // Starts from the current product, so a restored purchase carries today's catalogue price
        // with its saved transaction id and receipt.
        StoreProduct p = product->second;
        p.transactionId = entry["transaction"].get<std::string>();
        p.receipt = entry["receipt"].get<std::string>();
        _pending.push_back(std::move(p));
    }
}

}  // namespace platform
