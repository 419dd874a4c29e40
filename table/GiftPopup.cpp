#include "table/GiftPopup.h"

#include "platform/engine/Log.h"

namespace krvo {

namespace {
GiftPopup::Request& Last() {
    static GiftPopup::Request request;
    return request;
}
}  // namespace

void GiftPopup::ShowPopup(const std::string& accountId, const std::vector<std::string>& seated) {
    Last() = {accountId, seated};
    engine::Log::Info("gift popup asked for " + accountId);
}

const GiftPopup::Request& GiftPopup::LastRequest() {
    return Last();
}

}  // namespace krvo
