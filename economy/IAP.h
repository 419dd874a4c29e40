// The app's wrapper of the store purchase service: it registers the products, starts
// purchases, reports their outcome as events and callbacks, and gives a product's localised
// price. A purchase handed over stays pending in the store until ConfirmPurchase, which the
// shop and the piggy bank call once the backend answered its receipt for good; ResendPending
// hands the pending ones over again (the next login). One component in the first scene (the
// first copy wins, kept across scenes); main thread only. Products returned are copies.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/services/Store.h"

namespace krvo {

class IAP : public engine::Component {
public:
    using Product = platform::StoreProduct;
    using Reason = platform::PurchaseFailure;
    using BuyCallback = std::function<void(const Product&)>;
    using BuyErrorCallback = std::function<void(Reason)>;

    [[nodiscard]] static IAP* Instance() { return _instance.Get(); }

    // Raised with no product when the id is unknown.
    engine::Event<const Product*> PurchasingHandler;
    engine::Event<const Product&> CompletePurchasingHandler;
    engine::Event<const Product&, Reason> FailPurchasingHandler;

    // Nothing when initialised or on its way; else registers the products of OnAddProduct.
    void InitializePurchasing();
    [[nodiscard]] bool IsInitialized() const { return _initialized; }
    // The store's product, none (and an error logged) before initialisation or when unknown.
    [[nodiscard]] std::optional<Product> GetProduct(const std::string& productId) const;
    // The localised price, "N/A" without a product.
    [[nodiscard]] std::string GetPrice(const std::string& productId) const;
    // Keeps the callbacks (replacing earlier ones) and starts the purchase; not initialised, or
    // an unknown or unavailable product, is only logged.
    void BuyProductID(const std::string& productId, BuyCallback callback,
                      BuyErrorCallback errorCallback);
    void ConfirmPurchase(const Product& product);
    // Hands over again every purchase the store still holds, as at its initialisation.
    void ResendPending();
    // While a purchase is handed over: true when no purchase of it was started in this run
    // (a pending one from before), so no one waits for it.
    [[nodiscard]] bool HandingOverPending() const { return _handingOverPending; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    virtual void OnAwake() {}
    virtual void OnAddProduct(std::vector<std::string>& /*productIds*/) {}
    virtual void OnInitialized();
    virtual void OnInitializeFailed(platform::StoreInitFailure reason);
    virtual void OnPurchasing(const Product* product) { PurchasingHandler.Raise(product); }
    virtual void OnCompletePurchasing(const Product& product) {
        CompletePurchasingHandler.Raise(product);
    }
    virtual void OnFailedPurchasing(const Product& product, Reason reason) {
        FailPurchasingHandler.Raise(product, reason);
    }

    bool _autoInit = true;

private:
    void ProcessPurchase(const Product& product);
    void PurchaseFailed(const Product& product, Reason reason);

    static inline engine::Ref<IAP> _instance;
    bool _initialized = false;
    bool _initializing = false;
    bool _handingOverPending = false;
    std::string _purchasingId;
    BuyCallback _buyProductCallback;
    BuyErrorCallback _errorBuyProductCallback;
};

// The app's store wrapper: it waits for the shop service to hand it the product ids.
class KRVO_IAP final : public IAP {
public:
    [[nodiscard]] static KRVO_IAP* GetInstance();

    // Keeps the ids and the callback; initialised already: callback(true) at once and every
    // pending purchase handed over again (the products of the first initialisation stay).
    void AddProductAndInit(std::vector<std::string> shops, std::function<void(bool)> callback);

protected:
    void OnAwake() override { _autoInit = false; }
    void OnAddProduct(std::vector<std::string>& productIds) override;
    void OnInitialized() override;
    void OnInitializeFailed(platform::StoreInitFailure reason) override;

private:
    std::vector<std::string> _shops;
    std::function<void(bool)> _initCompleteHandler;
};

}  // namespace krvo
