// The store purchase service as the app sees it: products registered by id as consumables at
// one initialisation, product lookup (availability, localised price, receipt), purchases, and
// purchases handed over that stay pending in the store until the app confirms them (so a
// purchase whose receipt the backend has not answered for good is handed over again at the
// next initialisation). Every answer comes on a later frame, on the main thread. Main thread
// only.
//
// LocalStore stands in for the platform's store: its own catalogue of products, receipts
// {"Store", "TransactionID", "Payload"} whose payload (product, transaction, time) it signs
// with an Ed25519 key, pending purchases kept in the preference store. It is scriptable as a
// test double: the next purchases cancelled or declined, an initialisation that fails or never
// answers.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct StoreProduct {
    std::string id;
    std::string storeSpecificId;
    bool availableToPurchase = false;
    std::string localizedPriceString;
    // The receipt of the purchase handed over, empty on a product looked up.
    std::string receipt;
    std::string transactionId;
};

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
[[nodiscard]] const char* FailureName(StoreInitFailure reason);
[[nodiscard]] const char* FailureName(PurchaseFailure reason);

// What the store calls back; each on the main thread, on a later frame than the call.
struct StoreListener {
    std::function<void()> initialized;
    std::function<void(StoreInitFailure)> initializeFailed;
    // A purchase handed over; it stays pending until ConfirmPendingPurchase.
    std::function<void(const StoreProduct&)> processPurchase;
    std::function<void(const StoreProduct&, PurchaseFailure)> purchaseFailed;
};

class IStore {
public:
    virtual ~IStore() = default;
    // Registers the consumable products and answers initialized or initializeFailed; once
    // initialised, hands over every purchase still pending.
    virtual void Initialize(const std::vector<std::string>& productIds, StoreListener listener) = 0;
    // A registered product known to the store, none before initialisation or when unknown.
    [[nodiscard]] virtual std::optional<StoreProduct> Product(const std::string& id) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // The app has dealt with the purchase: the store forgets it. Unknown ids are ignored.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
    [[nodiscard]] virtual std::vector<StoreProduct> PendingPurchases() const = 0;
};

class LocalStore final : public IStore {
public:
    static constexpr const char* STORE_NAME = "LocalStore";
    static constexpr const char* PENDING_KEY = "LocalStore.pending";

    struct CatalogueEntry {
        std::string id;
        std::string price;
    };
    // The local store's own products.
    [[nodiscard]] static const std::vector<CatalogueEntry>& Catalogue();

    // Signs with the private key (PEM). Pending purchases come from the preference store.
    explicit LocalStore(std::string privateKeyPem);

    void Initialize(const std::vector<std::string>& productIds, StoreListener listener) override;
    [[nodiscard]] std::optional<StoreProduct> Product(const std::string& id) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    [[nodiscard]] std::vector<StoreProduct> PendingPurchases() const override;

    // Scripts, for tests.
    enum class InitScript { Answer, Fail, Never };
    void ScriptInitialization(InitScript script) { _initScript = script; }
    // The next purchases end so, in order; once used up every purchase is paid.
    enum class PurchaseScript { Pay, Cancel, Decline };
    void ScriptNextPurchase(PurchaseScript script) { _purchaseScript.push_back(script); }
    [[nodiscard]] bool Initialized() const { return _initialized; }

private:
    [[nodiscard]] StoreProduct Bought(const std::string& productId);
    // Runs the step on a later frame unless the store is gone by then.
    void Later(std::function<void()> step);
    void SavePending() const;
    void LoadPending();

    std::string _privateKeyPem;
    StoreListener _listener;
    std::map<std::string, StoreProduct> _products;
    std::vector<StoreProduct> _pending;
    bool _initialized = false;
    InitScript _initScript = InitScript::Answer;
    std::deque<PurchaseScript> _purchaseScript;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace platform
