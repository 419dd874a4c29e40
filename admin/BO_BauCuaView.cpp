/*
 * Reads a day count from the input field, asks the admin service to lock the game for that long
 * and shows a message on success.
 */
#include "admin/BO_BauCuaView.h"

#include <algorithm>

#include "admin/BO_AdminService.h"
#include "admin/BO_MessagePopup.h"
#include "admin/BO_Parse.h"

namespace krvo {

// "7" gives 7; "-2" and text that does not parse both give 0.
int32_t BO_BauCuaView::Days(const std::string& text) {
    return std::max(BO_Parse::Int32(text).value_or(0), 0);
}

void BO_BauCuaView::OnAddEvent() {
    if (engine::Button* lock = _lockBauCuaButton.Get()) {
        _subscriptions.Add(lock->OnClick.Subscribe([this] { Lock(); }));
    }
}

void BO_BauCuaView::Lock() {
    const engine::InputField* field = _dayTimeField.Get();
    BO_AdminService::Instance().BauCua_LockBauCua(
        Days(field != nullptr ? field->GetText() : ""),
        [] { BO_MessagePopup::ShowPopup("Lock BauCua", "lock bau cua game completed.", {}, 0.3f); },
        nullptr);
}

}  // namespace krvo
