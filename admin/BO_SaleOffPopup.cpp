/*
 * Sends sale-offs for the shop entries listed in the loaded configuration. Sale reads the
 * dropdown: one entry goes straight to ProceedSale, while "All" starts SaleAll, which spaces the
 * requests out and counts the replies in a shared tally. ReadFields guards both ways, so nothing
 * is sent unless percent and days are whole numbers. Requests in SaleAll do not wait for one
 * another; only the final report waits for them.
 */
#include "admin/BO_SaleOffPopup.h"

#include <memory>
#include <optional>

#include "admin/BO_AdminService.h"
#include "admin/BO_ConfigService.h"
#include "admin/BO_MessagePopup.h"
#include "admin/BO_Parse.h"
#include "admin/BO_PopupOpen.h"

namespace krvo {

namespace {

constexpr const char* COMPLETED = "send all sale off completed";

}  // namespace

BO_SaleOffPopup* BO_SaleOffPopup::ShowPopup() {
    return BO_PopupOpen::Show<BO_SaleOffPopup>(NAME_POPUP, engine::Args());
}

void BO_SaleOffPopup::HidePopup() {
    BO_PopupOpen::Hide(NAME_POPUP);
}

void BO_SaleOffPopup::ProceedSale(const std::string& shopId, int64_t sale, int32_t dayTime,
                                  std::function<void()> callback,
                                  std::function<void(const std::string&)> errorCallback) {
    BO_AdminService::Instance().Shop_Sale_Add(
        shopId, sale, dayTime,
        [callback = std::move(callback)] {
            // The callback may be empty, and calling an empty std::function would throw, so the
            // service is given this wrapper instead.
            if (callback) {
                callback();
            }
        },
        std::move(errorCallback));
}

std::vector<std::string> BO_SaleOffPopup::ShopIds() {
    // Without a loaded configuration the list is empty, and a dropdown filled from it offers only
    // "All".
    const auto& shops = BO_ConfigService::Instance().ShopConf;
    if (!shops) {
        return {};
    }
    std::vector<std::string> ids;
    // Ordinary shops come first, then gem shops; this is both the order of the dropdown and the
    // order in which SaleAll sends.
    for (const auto& shop : shops->shops) {
        ids.push_back(shop.id);
    }
    for (const auto& shop : shops->gemShops) {
        ids.push_back(shop.id);
    }
    return ids;
}

void BO_SaleOffPopup::OnInit() {
    if (engine::Dropdown* shops = _shopIdDropdown.Get()) {
        // The dropdown is filled once, here, while SaleAll calls ShopIds again when it starts.
        // Sale tells "All" from an entry by its text, so no shop id may equal it.
        std::vector<std::string> options{ALL};
        for (std::string& id : ShopIds()) {
            options.push_back(std::move(id));
        }
        shops->SetOptions(std::move(options));
    }
}

void BO_SaleOffPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
}

void BO_SaleOffPopup::OnHide() {
    BasePopup::OnHide();
}

void BO_SaleOffPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* sale = _saleButton.Get()) {
        _subscriptions.Add(sale->OnClick.Subscribe([this] { Sale(); }));
    }
}

bool BO_SaleOffPopup::ReadFields(int64_t& percent, int32_t& days) const {
    const engine::InputField* percentField = _percentInputField.Get();
    const engine::InputField* daysField = _dayTimeInputField.Get();
    // A missing field is read as empty text, which parses to none and so fails like a blank one.
    const std::optional<int64_t> readPercent =
        BO_Parse::Int64(percentField != nullptr ? percentField->GetText() : "");
    const std::optional<int32_t> readDays =
        BO_Parse::Int32(daysField != nullptr ? daysField->GetText() : "");
    // Both values must be readable before either is written: "20" with "abc" returns false and
    // leaves percent and days as the caller set them.
    if (!readPercent || !readDays) {
        return false;
    }
    percent = *readPercent;
    days = *readDays;
    return true;
}

void BO_SaleOffPopup::Sale() {
    const engine::Dropdown* shops = _shopIdDropdown.Get();
    const std::string caption = shops != nullptr && !shops->Options().empty()
                                    ? shops->Options()[static_cast<size_t>(shops->Value())]
                                    : std::string(ALL);
    if (caption == ALL) {
        StartRoutine(SaleAll());
        return;
    }
    int64_t percent = 0;
    int32_t days = 0;
    // Unreadable fields end the click here, before any request.
    if (!ReadFields(percent, days)) {
        return;
    }
    ProceedSale(caption, percent, days,
                [] { BO_MessagePopup::ShowPopup("message", COMPLETED, {}, 0.3f); });
}

engine::Routine BO_SaleOffPopup::SaleAll() {
    // Replies may come after the popup is gone; the tally outlives it.
    struct Tally {
        size_t answered = 0;
        std::optional<std::string> firstError;
    };
    auto tally = std::make_shared<Tally>();
    size_t sent = 0;
    for (const std::string& id : ShopIds()) {
        // The wait stands before each request, the first included, so three shops are sent about
        // 0.5, 1.0 and 1.5 s after the start.
        co_await engine::Wait::Seconds(SALE_ALL_STEP);
        int64_t percent = 0;
        int32_t days = 0;
        // Fields that can no longer be read end the run without a final report; sales already sent
        // are not taken back.
        if (!ReadFields(percent, days)) {
            co_return;
        }
        // Counts requests really made, not ids listed, so the wait below compares like with like.
        ++sent;
        ProceedSale(
            id, percent, days, [tally] { ++tally->answered; },
            [tally](const std::string& error) {
                // A refusal counts as answered too, otherwise the wait below would never end. With
                // 5 shops and 2 refusals, answered reaches 5 and only the error that arrived first
                // is kept.
                ++tally->answered;
                if (!tally->firstError) {
                    tally->firstError = error;
                }
            });
    }
    // Reported once every reply is in, so that a refused shop is never called done.
    // Frame by frame: a predicate owning the tally would be copied into the scheduler.
    while (tally->answered < sent) {
        co_await engine::Wait::Frame();
    }
    // One message for the whole run: a single refusal is enough to replace the completed text,
    // even when the other shops were accepted.
    if (tally->firstError) {
        BO_MessagePopup::ShowPopup("error", *tally->firstError, {}, 0.3f);
    } else {
        BO_MessagePopup::ShowPopup("message", COMPLETED, {}, 0.3f);
    }
}

}  // namespace krvo
