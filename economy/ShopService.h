// The chip and gem shops: the pack lists and the running sale-offs of the backend, their 1 s
// countdown and minute reload, the registration of every pack's store product (and the piggy
// bank's) with the store wrapper, and a purchase from the store to the backend's validation of
// the receipt. A purchase stays pending in the store until the backend answered it for good
// (granted or refused); one the backend could not be reached for is validated again after the
// next login. Single instance made on first use, kept for the whole run; its lists belong to
// it and are replaced by each reply. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/PackageData.h"
#include "backend/QorvexRecord.h"
#include "economy/IAP.h"
#include "platform/engine/Event.h"

namespace krvo {

struct Shop {
    std::string id;
    int64_t chip = 0;
    int64_t current_chip = 0;
    bool best = false, hit = false, vip = false;
    std::string iOSProductId, androidProductId;
    bool available = false;
    int64_t vipPoint = 0;

    [[nodiscard]] const std::string& ProductId() const { return androidProductId; }
    static constexpr auto Fields() {
        return std::tuple{RecordField("id", &Shop::id),
                          RecordField("chip", &Shop::chip),
                          RecordField("current_chip", &Shop::current_chip),
                          RecordField("best", &Shop::best),
                          RecordField("hit", &Shop::hit),
                          RecordField("vip", &Shop::vip),
                          RecordField("iOSProductId", &Shop::iOSProductId),
                          RecordField("androidProductId", &Shop::androidProductId),
                          RecordField("available", &Shop::available),
                          RecordField("vipPoint", &Shop::vipPoint)};
    }
};

struct ShopResult {
    std::string id;
    int64_t chip = 0;
    PackageData package;
};

struct GemShopResult {
    std::string id;
    int64_t gem = 0;
    PackageData package;
};

class ShopService : public BaseServiceManager, public IRequireService {
public:
    struct GemShop {
        std::string id;
        int64_t gem = 0;
        bool best = false, hit = false, vip = false;
        std::string iOSProductId, androidProductId;
        bool available = false;
        int64_t vipPoint = 0;

        [[nodiscard]] const std::string& ProductId() const { return androidProductId; }
        static constexpr auto Fields() {
            return std::tuple{RecordField("id", &GemShop::id),
                              RecordField("gem", &GemShop::gem),
                              RecordField("best", &GemShop::best),
                              RecordField("hit", &GemShop::hit),
                              RecordField("vip", &GemShop::vip),
                              RecordField("iOSProductId", &GemShop::iOSProductId),
                              RecordField("androidProductId", &GemShop::androidProductId),
                              RecordField("available", &GemShop::available),
                              RecordField("vipPoint", &GemShop::vipPoint)};
        }
    };

    struct SaleOffData {
        std::string id;
        int64_t remainTime = 0;  // milliseconds left
        float percent = 0.0f;    // the extra share: 0.2 gives 20 % more

        static constexpr auto Fields() {
            return std::tuple{RecordField("id", &SaleOffData::id),
                              RecordField("remainTime", &SaleOffData::remainTime),
                              RecordField("percent", &SaleOffData::percent)};
        }
    };

    // The envelope of a store receipt.
    struct JsonIAP {
        std::string Store;
        std::string TransactionID;
        std::string Payload;
    };

    [[nodiscard]] static ShopService& Instance();

    std::vector<Shop> Shops;
    std::vector<GemShop> GemShops;
    std::vector<Shop> Bonuses;  // never filled; still searched after Shops
    ObjectMap<SaleOffData> sales;

    // The packages a validated purchase granted; none when the validation was refused.
    engine::Event<const std::vector<PackageData>*> BuyCompleteHandler;
    engine::Event<> ProcessingClientIAPHandler;
    engine::Event<> ProcessFailIAPHandler;
    engine::Event<> OnUpdateSaleOffHandler;
    engine::Event<> OnUpdateShopHander;

    void InitService(InitCallback callback) override;
    void ResetService() override { Shops.clear(); }
    void UpdateService() override;
    void UpdateServiceByMinute() override;

    void GetShops(std::function<void(const std::vector<Shop>&)> callback,
                  ErrorCallback errorCallback);
    void GetSale(std::function<void(const ObjectMap<SaleOffData>&)> callback,
                 ErrorCallback errorCallback);

    [[nodiscard]] const Shop* FindShop(const std::string& id) const;
    [[nodiscard]] const Shop* FindShopByProductId(const std::string& productId) const;
    [[nodiscard]] const GemShop* FindGemShop(const std::string& id) const;
    [[nodiscard]] const GemShop* FindGemShopByProductId(const std::string& productId) const;
    [[nodiscard]] const SaleOffData* GetSaleOffByShopId(const std::string& shopId) const;
    [[nodiscard]] bool HasSaleOff() const;
    [[nodiscard]] std::optional<SaleOffData> GetBestSaleOff() const;
    [[nodiscard]] std::optional<SaleOffData> GetBestChipSaleOff() const;
    [[nodiscard]] std::optional<SaleOffData> GetBestGemSaleOff() const;
    [[nodiscard]] std::vector<SaleOffData> GetAllChipSaleOff() const;
    [[nodiscard]] std::vector<SaleOffData> GetAllGemSaleOff() const;

    // The running share of a sale-off, 0 when there is none or it has run out.
    [[nodiscard]] static float RunningPercent(const SaleOffData* sale);
    // base + trunc(percent x base), the product in 32-bit floating point.
    [[nodiscard]] static int64_t WithSale(int64_t base, float percent);

    // Subscribes to the store wrapper's purchase events, once however often it is called.
    void AddEventIAP();
    void Buy(const Shop& shop, std::function<void(bool)> callback);
    void BuyGem(const GemShop& gemShop, std::function<void(bool)> callback);
    virtual void OnBuyCompleteChip(const std::vector<PackageData>* packages);

    // Whether the backend's answer to a receipt is for good (granted or refused) rather than
    // the backend not being reached.
    [[nodiscard]] static bool AnsweredForGood(const std::string& error);

private:
    void OnCompletePurchasingHandler(const IAP::Product& product);
    void OnFailPurchasingHandler(const IAP::Product& product, IAP::Reason reason);
    void Validate(const IAP::Product& product, bool gem, const std::string& shopId);
    [[nodiscard]] static std::optional<SaleOffData> Best(const std::vector<SaleOffData>& list);

    std::function<void(bool)> _buyHandler;
    engine::ScopedSubscription _completeSubscription;
    engine::ScopedSubscription _failSubscription;
};

}  // namespace krvo
