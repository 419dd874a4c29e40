/*
 * Keeps the shop's packs and sales and carries a purchase from the tap to its validated end.
 * InitService loads the packs, then the sales, and gives the store the product ids. Buy and BuyGem
 * only start a purchase; its result comes back through the store events that AddEventIAP follows,
 * so that must have run first. A completed purchase goes through Validate to the server, and
 * OnBuyCompleteChip then tells the waiting callback and all listeners. The last reply replaces the
 * lists, so pointers from the Find methods are for immediate use.
 */
#include "economy/ShopService.h"

#include <cmath>
#include <utility>

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "backend/MyQorvex.h"
#include "backend/ReplyReader.h"
#include "economy/SaveMoneyService.h"
#include "economy/VipService.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"
#include "ui/popups/MessagePopup.h"

namespace krvo {

ShopService& ShopService::Instance() {
    static engine::RunLocal<ShopService> instance;
    return instance.Get();
}

void ShopService::InitService(InitCallback callback) {
    // The sales and the store are set up only after the packs have arrived. The result reports the
    // two requests, not the store: a failed sale request gives false although the products are
    // still registered. The callback is called without a test, so it must not be empty.
    GetShops(
        [this, callback](const std::vector<Shop>&) {
            GetSale([callback](const ObjectMap<SaleOffData>&) { callback(true); },
                    [callback](const std::string&) { callback(false); });
            std::vector<std::string> products;
            for (const Shop& shop : Shops)
                products.push_back(shop.androidProductId);
            for (const GemShop& gem : GemShops)
                products.push_back(gem.androidProductId);
            // The piggy bank's product is sold through the same store but is in neither pack list,
            // so it is added from its own configuration.
            if (const auto& piggy = ConfigManager::Instance().saveMoneyConfig())
                products.push_back(piggy->androidProductId);
            if (products.empty())
                return;
            if (KRVO_IAP* iap = KRVO_IAP::GetInstance())
                iap->AddProductAndInit(std::move(products), {});
            else
                engine::Log::Error("[Shop] no store wrapper was placed; nothing can be bought");
        },
        [callback](const std::string&) { callback(false); });
}

void ShopService::GetShops(std::function<void(const std::vector<Shop>&)> callback,
                           ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_shop_get request;
    SendRequest(
        request,
        [this, callback](const QorvexResponse& response) {
            QxData data = ScriptData(response);
            // Both lists are read before either member changes, and the event is raised after both
            // are in place, so listeners see packs of the same reply.
            auto shops = ReplyReader::Read<std::vector<Shop>>(data, "shops");
            auto gems = ReplyReader::Read<std::vector<GemShop>>(data, "gemShops");
            Shops = std::move(shops);
            GemShops = std::move(gems);
            OnUpdateShopHander.Raise();
            if (callback)
                callback(Shops);
        },
        std::move(errorCallback));
}

void ShopService::GetSale(std::function<void(const ObjectMap<SaleOffData>&)> callback,
                          ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_shop_sale_get request;
    SendRequest(
        request,
        [this, callback](const QorvexResponse& response) {
            sales = ReplyReader::Read<ObjectMap<SaleOffData>>(ScriptData(response), "sales");
            OnUpdateSaleOffHandler.Raise();
            if (callback)
                callback(sales);
        },
        std::move(errorCallback));
}

// Counts in milliseconds and takes off 1000 per call, so it is meant to run once a second. A sale
// with 1500 left goes to 500, then to -500, which is set to 0 and raises the event. Sales already
// below 1 are skipped, so an ended one does not raise it again.
void ShopService::UpdateService() {
    for (auto& [id, sale] : sales.entries) {
        if (sale.remainTime < 1)
            continue;
        sale.remainTime -= 1000;
        if (sale.remainTime <= 0) {
            sale.remainTime = 0;
            // Listeners run while the loop is still walking the entries, so they must not replace
            // or resize the sale map.
            OnUpdateSaleOffHandler.Raise();
        }
    }
}

void ShopService::UpdateServiceByMinute() {
    // The reply overwrites the locally counted times, which corrects any drift of the countdown.
    GetSale({}, {});
}

// Shops is searched before Bonuses and the first match wins. The pointer leads into the list
// itself and is no longer valid once that list is replaced.
const Shop* ShopService::FindShop(const std::string& id) const {
    for (const auto* list : {&Shops, &Bonuses})
        for (const Shop& shop : *list)
            if (shop.id == id)
                return &shop;
    return nullptr;
}

const Shop* ShopService::FindShopByProductId(const std::string& productId) const {
    for (const auto* list : {&Shops, &Bonuses})
        for (const Shop& shop : *list)
            if (shop.androidProductId == productId)
                return &shop;
    return nullptr;
}

const ShopService::GemShop* ShopService::FindGemShop(const std::string& id) const {
    for (const GemShop& gem : GemShops)
        if (gem.id == id)
            return &gem;
    return nullptr;
}

const ShopService::GemShop* ShopService::FindGemShopByProductId(
    const std::string& productId) const {
    for (const GemShop& gem : GemShops)
        if (gem.androidProductId == productId)
            return &gem;
    return nullptr;
}

const ShopService::SaleOffData* ShopService::GetSaleOffByShopId(const std::string& shopId) const {
    return sales.Find(shopId);
}

bool ShopService::HasSaleOff() const {
    for (const auto& [id, sale] : sales.entries)
        if (sale.remainTime > 0)
            return true;
    return false;
}

std::optional<ShopService::SaleOffData> ShopService::Best(const std::vector<SaleOffData>& list) {
    std::optional<SaleOffData> best;
    for (const SaleOffData& sale : list)
        if (sale.remainTime > 0 && (!best || sale.percent > best->percent))
            best = sale;
    return best;
}

std::optional<ShopService::SaleOffData> ShopService::GetBestSaleOff() const {
    std::vector<SaleOffData> all;
    // Takes every sale of the reply, including one whose id belongs to no pack in Shops or
    // GemShops.
    for (const auto& [id, sale] : sales.entries)
        all.push_back(sale);
    return Best(all);
}

std::optional<ShopService::SaleOffData> ShopService::GetBestChipSaleOff() const {
    return Best(GetAllChipSaleOff());
}

std::optional<ShopService::SaleOffData> ShopService::GetBestGemSaleOff() const {
    return Best(GetAllGemSaleOff());
}

// Follows the order of Shops and does not look at the remaining time, so ended sales are included;
// Best filters them out afterwards. Packs in Bonuses are not covered.
std::vector<ShopService::SaleOffData> ShopService::GetAllChipSaleOff() const {
    std::vector<SaleOffData> out;
    for (const Shop& shop : Shops)
        if (const SaleOffData* sale = GetSaleOffByShopId(shop.id))
            out.push_back(*sale);
    return out;
}

std::vector<ShopService::SaleOffData> ShopService::GetAllGemSaleOff() const {
    std::vector<SaleOffData> out;
    for (const GemShop& gem : GemShops)
        if (const SaleOffData* sale = GetSaleOffByShopId(gem.id))
            out.push_back(*sale);
    return out;
}

float ShopService::RunningPercent(const SaleOffData* sale) {
    return sale != nullptr && sale->remainTime > 0 ? sale->percent : 0.0f;
}

int64_t ShopService::WithSale(int64_t base, float percent) {
    // The bonus is cut towards zero when converted: 0.125 of 100 is 12.5, so the total is 112. A
    // float holds about 7 digits, so bonuses on very large amounts are approximate.
    float extra = percent * static_cast<float>(base);
    // A bonus beyond what int64 holds (a corrupt record) is dropped, not wrapped.
    if (!std::isfinite(extra) || std::fabs(extra) >= 9.2e18f)
        return base;
    int64_t total = 0;
    // Even a bonus that fits can overflow the sum, and then too the plain amount is returned.
    if (__builtin_add_overflow(base, static_cast<int64_t>(extra), &total))
        return base;
    return total;
}

void ShopService::AddEventIAP() {
    // Dropping the old subscriptions first lets this be called again without handling a purchase
    // twice, and leaves none behind when there is no store wrapper.
    _completeSubscription.Reset();
    _failSubscription.Reset();
    IAP* iap = KRVO_IAP::GetInstance();
    if (iap == nullptr) {
        engine::Log::Error("[Shop] no store wrapper was placed; purchases are not followed");
        return;
    }
    _completeSubscription = iap->CompletePurchasingHandler.Subscribe(
        [this](const IAP::Product& product) { OnCompletePurchasingHandler(product); });
    _failSubscription = iap->FailPurchasingHandler.Subscribe(
        [this](const IAP::Product& product, IAP::Reason reason) {
            OnFailPurchasingHandler(product, reason);
        });
}

void ShopService::Buy(const Shop& shop, std::function<void(bool)> callback) {
    // One callback is held at a time, so starting another purchase replaces it. It is stored, and
    // the processing event raised, before the store is called, so both are in place even if the
    // store answers at once.
    _buyHandler = std::move(callback);
    ProcessingClientIAPHandler.Raise();
    if (KRVO_IAP* iap = KRVO_IAP::GetInstance())
        iap->BuyProductID(shop.androidProductId, {}, {});
}

void ShopService::BuyGem(const GemShop& gemShop, std::function<void(bool)> callback) {
    _buyHandler = std::move(callback);
    ProcessingClientIAPHandler.Raise();
    if (KRVO_IAP* iap = KRVO_IAP::GetInstance())
        iap->BuyProductID(gemShop.androidProductId, {}, {});
}

bool ShopService::AnsweredForGood(const std::string& error) {
    // Any error other than a lost connection counts as the server's final answer.
    return error != "no_connection";
}

void ShopService::OnCompletePurchasingHandler(const IAP::Product& product) {
    // Chip and bonus packs are tried first, then gem packs. The store reports only a product id,
    // so the shop id that the server needs is looked up here.
    if (const Shop* shop = FindShopByProductId(product.id)) {
        Validate(product, false, shop->id);
    } else if (const GemShop* gem = FindGemShopByProductId(product.id)) {
        Validate(product, true, gem->id);
    }
    // Otherwise the piggy bank's product: its own purchase validates itself; one handed over
    // again from an earlier login has no one waiting, so it is validated here.
    else if (IAP* iap = KRVO_IAP::GetInstance(); iap != nullptr && iap->HandingOverPending() &&
                                                 product.id == SaveMoneyService::GetProductId())
        SaveMoneyService::Instance().ValidatePending(product);
}

void ShopService::Validate(const IAP::Product& product, bool gem, const std::string& shopId) {
    // Captures the product by value because it runs when the reply arrives, after the caller's
    // reference may have ended.
    auto confirm = [product] {
        if (IAP* iap = KRVO_IAP::GetInstance())
            iap->ConfirmPurchase(product);
    };
    auto onReply = [this, gem, confirm](const QorvexResponse& response) {
        auto packages =
            ReplyReader::Read<std::vector<PackageData>>(ScriptData(response), "packageShops");
        // The purchase is confirmed to the store only after the server has replied; confirming
        // earlier would close it before the server had accepted the receipt.
        confirm();
        Account& account = AccountManager::Instance().MyAccount;
        // The local account is marked at once, and the calls below then ask for the account and
        // VIP state again.
        account.paidUser = true;
        account.purchasedCount += 1;
        if (gem) {
            AccountManager::Instance().UpdateMyAccount({}, {});
            VipService::Instance().Get({}, {});
        } else {
            VipService::Instance().Get({}, {});
            AccountManager::Instance().UpdateMyAccount({}, {});
        }
        // The packages live only until this reply handler returns, so listeners must copy what
        // they want to keep.
        OnBuyCompleteChip(&packages);
    };
    auto onError = [this, confirm](const std::string& error) {
        // Unanswered, the purchase stays pending in the store for the next login.
        if (AnsweredForGood(error))
            confirm();
        OnBuyCompleteChip(nullptr);
    };
    if (gem) {
        MyQorvex::LogEventRequest_shop_gem_buy_valid request;
        request.set_shopId(shopId).set_receipts(product.receipt).set_isEditor(false);
        SendRequest(request, onReply, onError);
    } else {
        MyQorvex::LogEventRequest_shop_chip_buy_valid request;
        request.set_shopId(shopId).set_receipts(product.receipt).set_isEditor(false);
        SendRequest(request, onReply, onError);
    }
}

// Ends chip and gem purchases alike. Null packages mean failure, and the event is raised then too,
// so its listeners must test the pointer.
void ShopService::OnBuyCompleteChip(const std::vector<PackageData>* packages) {
    // The handler is taken out before it is called, so it runs at most once and may itself start a
    // purchase whose new callback is not wiped afterwards.
    auto handler = std::move(_buyHandler);
    _buyHandler = nullptr;
    if (handler)
        handler(packages != nullptr);
    BuyCompleteHandler.Raise(packages);
}

void ShopService::OnFailPurchasingHandler(const IAP::Product&, IAP::Reason reason) {
    auto handler = std::move(_buyHandler);
    _buyHandler = nullptr;
    if (handler)
        handler(false);
    // The shop boxes answer this event by locking their buttons afresh for LOCK_SECONDS, counted
    // from the failure.
    ProcessFailIAPHandler.Raise();
    // After the purchase has ended, so a missing message template cannot leave it open; the
    // message shows 0.5 s later either way.
    if (reason != IAP::Reason::UserCancelled)
        MessagePopup::ShowPopup(LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
                                LanguageManager::Get("MESSAGE_POPUP_CONTENT_SHOP_FAIL"), {}, 0.5f);
}

}  // namespace krvo
