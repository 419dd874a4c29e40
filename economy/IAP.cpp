/*
 * Stands between the store service and the game: one listener receives the store's answers and
 * turns them into virtual hooks, events and the callbacks of the latest purchase. Initialisation
 * comes first, as buying, resending and product lookups do nothing useful without it. The id of
 * the started purchase decides whether a delivery belongs to the waiting caller or is left over
 * from before. The derived class delays initialisation until it is given the product ids.
 */
#include "economy/IAP.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Services.h"

namespace krvo {

void IAP::OnCreate() {
    if (_instance) {
        engine::Destroy(Object());
        return;
    }
    _instance = engine::Ref<IAP>(this);
    Object().SetPersistent(true);
    OnAwake();
}

// OnAwake has already run in OnCreate, so a derived class that clears _autoInit there starts the
// initialisation itself.
void IAP::OnFirstFrame() {
    if (_autoInit && !_initialized)
        InitializePurchasing();
}

void IAP::OnDestroy() {
    // A duplicate destroyed by OnCreate also comes through here and must not clear the reference
    // to the first copy.
    if (_instance.Get() == this)
        _instance = engine::Ref<IAP>();
}

void IAP::InitializePurchasing() {
    if (_initialized || _initializing)
        return;
    std::vector<std::string> ids;
    OnAddProduct(ids);
    // Set before the store is called, so a second call during the wait returns early. A failure
    // clears it again, which allows another attempt.
    _initializing = true;
    // The listener stays with the store, so its callbacks hold a Ref and do nothing once the
    // component is gone.
    engine::Ref<IAP> self(this);
    platform::StoreListener listener;
    listener.initialized = [self] {
        if (IAP* iap = self.Get()) {
            iap->_initializing = false;
            iap->_initialized = true;
            iap->OnInitialized();
        }
    };
    listener.initializeFailed = [self](platform::StoreInitFailure reason) {
        if (IAP* iap = self.Get()) {
            iap->_initializing = false;
            iap->OnInitializeFailed(reason);
        }
    };
    listener.processPurchase = [self](const Product& product) {
        if (IAP* iap = self.Get())
            iap->ProcessPurchase(product);
    };
    listener.purchaseFailed = [self](const Product& product, Reason reason) {
        if (IAP* iap = self.Get())
            iap->PurchaseFailed(product, reason);
    };
    platform::Services::Store().Initialize(ids, std::move(listener));
}

void IAP::OnInitialized() {
    engine::Log::Info("OnInitialized: PASS");
}

void IAP::OnInitializeFailed(platform::StoreInitFailure reason) {
    engine::Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") +
                      platform::FailureName(reason));
}

// The error is logged before initialisation or for an empty id; an id that the store does not know
// returns none silently.
std::optional<IAP::Product> IAP::GetProduct(const std::string& productId) const {
    if (_initialized && !productId.empty()) {
        if (auto product = platform::Services::Store().Product(productId))
            return product;
        return std::nullopt;
    }
    engine::Log::Error("IAP attempted to get unknown product " + productId);
    return std::nullopt;
}

std::string IAP::GetPrice(const std::string& productId) const {
    auto product = GetProduct(productId);
    return product ? product->localizedPriceString : "N/A";
}

void IAP::BuyProductID(const std::string& productId, BuyCallback callback,
                       BuyErrorCallback errorCallback) {
    _buyProductCallback = std::move(callback);
    _errorBuyProductCallback = std::move(errorCallback);
    if (!_initialized) {
        engine::Log::Info("BuyProductID FAIL. Not initialized.");
        return;
    }
    auto product = platform::Services::Store().Product(productId);
    OnPurchasing(product ? &*product : nullptr);
    if (!product || !product->availableToPurchase) {
        engine::Log::Info(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
            "for purchase");
        return;
    }
    engine::Log::Info("Purchasing product asychronously: '" + productId + "'");
    // Recorded before the store is called, so that an answer arriving within the call is already
    // matched to this purchase.
    _purchasingId = productId;
    platform::Services::Store().InitiatePurchase(productId);
}

// The store is told the transaction id, not the product id, so pass the product as it was handed
// over.
void IAP::ConfirmPurchase(const Product& product) {
    platform::Services::Store().ConfirmPendingPurchase(product.transactionId);
}

void IAP::ResendPending() {
    if (!_initialized)
        return;
    // These go through the same path as new purchases, so subscribers can see one transaction more
    // than once and must cope with that.
    for (const Product& pending : platform::Services::Store().PendingPurchases())
        ProcessPurchase(pending);
}

void IAP::ProcessPurchase(const Product& product) {
    // If "a" was started and "b" arrives, "b" counts as pending and the id stays "a"; when "a"
    // arrives, it matches, clears the id and reaches the callback. With no purchase started, the
    // id is empty and a delivered product counts as pending.
    _handingOverPending = product.id != _purchasingId;
    if (!_handingOverPending)
        _purchasingId.clear();
    OnCompletePurchasing(product);
    // The flag holds only while the hook and its subscribers run, so HandingOverPending must be
    // read inside the event, not later.
    bool pending = std::exchange(_handingOverPending, false);
    // The kept callbacks wait for the purchase started, not for an earlier one handed over.
    if (pending)
        return;
    // Both members are emptied before the call, so the callback can start another purchase without
    // its new callbacks being wiped afterwards.
    BuyCallback callback = std::move(_buyProductCallback);
    _buyProductCallback = nullptr;
    _errorBuyProductCallback = nullptr;
    if (callback)
        callback(product);
    // Not confirmed here: it stays pending until the backend has answered its receipt.
}

void IAP::PurchaseFailed(const Product& product, Reason reason) {
    // With the id forgotten, a later delivery of this product is treated as pending.
    if (product.id == _purchasingId)
        _purchasingId.clear();
    OnFailedPurchasing(product, reason);
    engine::Log::Info("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
                      "', PurchaseFailureReason: " + platform::FailureName(reason));
    if (_errorBuyProductCallback) {
        // Moved out first for the same reason as on success: the callback may start a new
        // purchase.
        BuyErrorCallback callback = std::move(_errorBuyProductCallback);
        _errorBuyProductCallback = nullptr;
        _buyProductCallback = nullptr;
        callback(reason);
    }
}

KRVO_IAP* KRVO_IAP::GetInstance() {
    return dynamic_cast<KRVO_IAP*>(Instance());
}

void KRVO_IAP::AddProductAndInit(std::vector<std::string> shops,
                                 std::function<void(bool)> callback) {
    try {
        _shops = std::move(shops);
        _initCompleteHandler = std::move(callback);
        if (IsInitialized()) {
            // The handler is taken out before it runs, so it fires once, and it hears of the
            // success before the pending purchases are handed over.
            auto handler = std::move(_initCompleteHandler);
            _initCompleteHandler = nullptr;
            if (handler)
                handler(true);
            ResendPending();
            return;
        }
        InitializePurchasing();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[IAP] ") + e.what());
    }
}

// Called from InitializePurchasing, so _shops must be filled before that call, as
// AddProductAndInit does.
void KRVO_IAP::OnAddProduct(std::vector<std::string>& productIds) {
    IAP::OnAddProduct(productIds);
    for (const std::string& id : _shops)
        productIds.push_back(id);
}

void KRVO_IAP::OnInitialized() {
    IAP::OnInitialized();
    if (auto handler = std::move(_initCompleteHandler)) {
        // A moved-from function has an unspecified state, so it is emptied explicitly to keep the
        // handler from running twice.
        _initCompleteHandler = nullptr;
        handler(true);
    }
}

void KRVO_IAP::OnInitializeFailed(platform::StoreInitFailure reason) {
    IAP::OnInitializeFailed(reason);
    if (auto handler = std::move(_initCompleteHandler)) {
        _initCompleteHandler = nullptr;
        handler(false);
    }
}

}  // namespace krvo
