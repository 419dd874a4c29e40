// The avatar borders the player owns, wears and buys: loads the equipped border at login as a
// required service ("border_user_get") and sets it on the signed-in account, then the first
// page of the store for its new-border mark; lists the owned borders and the store a page at a
// time, equips one and buys one. Single instance made on first use, kept for the whole run.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/QorvexHelper.h"
#include "backend/QorvexRecord.h"
#include "platform/engine/Event.h"

namespace krvo {

class BorderService : public BaseServiceManager, public IRequireService {
public:
    static constexpr const char* NORMAL = "NORMAL";
    static constexpr const char* RARE = "RARE";
    static constexpr const char* SUPER_RARE = "SUPER_RARE";
    static constexpr const char* VIP = "VIP";
    static constexpr const char* EVENT = "EVENT";
    // Neither is read anywhere; kept with the other names of the service.
    static constexpr const char* BORDER_DEFAULT = "border_0";
    static constexpr const char* BORDER_VERSION_KEY = "border_version";
    // The refusal of a buy of a border the record already marks owned, also a language key.
    static constexpr const char* IS_OWNER_ERROR = "store_view_is_owner";

    enum class AvatarType : int32_t { Normal = 0, Vip = 1, Event = 2, Rare = 3 };

    struct Border {
        std::string id;
        std::string borderType;
        int64_t gem = 0;
        bool isVip = false;
        bool isSell = false;
        bool isNew = false;

        static constexpr auto Fields() {
            return std::tuple{RecordField("id", &Border::id),
                              RecordField("borderType", &Border::borderType),
                              RecordField("gem", &Border::gem),
                              RecordField("isVip", &Border::isVip),
                              RecordField("isSell", &Border::isSell),
                              RecordField("isNew", &Border::isNew)};
        }
    };
    struct ShopBorder : Border {
        bool isOwner = false;

        static constexpr auto Fields() {
            return std::tuple_cat(Border::Fields(),
                                  std::tuple{RecordField("isOwner", &ShopBorder::isOwner)});
        }
    };
    struct OwnerBorder {
        std::string borderId;
        std::string borderType;
        std::string userId;

        static constexpr auto Fields() {
            return std::tuple{RecordField("borderId", &OwnerBorder::borderId),
                              RecordField("borderType", &OwnerBorder::borderType),
                              RecordField("userId", &OwnerBorder::userId)};
        }
    };
    struct UserBorder {
        std::string borderId;

        static constexpr auto Fields() {
            return std::tuple{RecordField("borderId", &UserBorder::borderId)};
        }
    };
    // Declared by the service's data, never filled.
    struct AvatarBorder {
        std::string id;
        int32_t type = 0;
        int64_t price = 0;
        bool isNew = false;
        bool available = false;
    };
    using OwnerBorderPage = QorvexHelper::Pagination<OwnerBorder>;
    using ShopBorderPage = QorvexHelper::Pagination<ShopBorder>;

    [[nodiscard]] static BorderService& Instance();
    // The equipped border, then the first store page for HasNewShopBorder: true when both
    // answer, false when either fails.
    void InitService(InitCallback callback) override;
    void ResetService() override {}

    void GetUserBorder(std::function<void(const UserBorder&)> callback,
                       ErrorCallback errorCallback);
    // Pages are numbered from 0 ("border_owner_gets").
    void GetOwnerBorders(int32_t page, int32_t limit,
                         std::function<void(const OwnerBorderPage&)> callback,
                         ErrorCallback errorCallback);
    // On success the signed-in account wears the border, then callback.
    void EquipUserBorder(const std::string& borderId, std::function<void()> callback,
                         ErrorCallback errorCallback);
    // The store a page at a time; each answer sets HasNewShopBorder (false when the reply
    // leaves it out) before callback(HasNewShopBorder, page).
    void GetBorderShops(int32_t page, int32_t limit,
                        std::function<void(bool, const ShopBorderPage&)> callback,
                        ErrorCallback errorCallback);
    // A record marked owned is refused with IS_OWNER_ERROR and nothing is sent; otherwise it
    // is marked owned at once, so that a second buy of it is refused while the first runs. A
    // refused buy clears the mark again, so the border can still be bought.
    // The record is shared with the caller, who reads the mark on it.
    void BuyBorder(const std::shared_ptr<ShopBorder>& shopBorderData,
                   std::function<void(const Border&)> callback, ErrorCallback errorCallback);
    void BuyBorder(const std::string& borderId, std::function<void(const Border&)> callback,
                   ErrorCallback errorCallback);
    // Searches Borders, which nothing fills: finds nothing.
    [[nodiscard]] std::optional<AvatarBorder> FindBorderById(const std::string& id) const;

    std::vector<AvatarBorder> Borders;
    std::optional<UserBorder> UserBorderData;
    bool HasNewShopBorder = false;
    engine::Event<std::string> OnBuyBorderCompleteHandler;
};

}  // namespace krvo
