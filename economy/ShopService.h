// The chip and gem shops: shop lists, sale-offs and store purchases. So far it loads the shop
// lists and then the sale-offs at login as a required service; the store wrapper's purchase
// handlers and the shop screens complete it. Single instance made on first use, kept for the
// whole run. Main thread only.
#pragma once

#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/PackageData.h"
#include "platform/engine/Event.h"

namespace krvo {

class ShopService : public BaseServiceManager, public IRequireService {
public:
    [[nodiscard]] static ShopService& Instance();

    // The packages a validated purchase granted; none when the purchase or its validation
    // failed.
    engine::Event<const std::vector<PackageData>*> BuyCompleteHandler;

    // "shop_get", then "shop_sale_get": true when both are loaded, false when either fails.
    void InitService(InitCallback callback) override;
    void ResetService() override {}
    // Registers the purchase handlers of the store wrapper exactly once. There is no store
    // wrapper in this build yet, so there is nothing to register.
    void AddEventIAP() {}
};

}  // namespace krvo
