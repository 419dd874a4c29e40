// The gift shop of the table: the configured gifts as rows; the chosen one is sent to one
// seated player or to everyone the list names, after the chip check, and the popup closes (the
// gift shows when the server pushes it back). Main thread only; the popup controller owns it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "table/GiftBox.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class GiftPopup : public KRVO_BasePopup {
public:
    static constexpr std::string_view NAME = "GiftPopup";

    // Opens the popup with {"accountId": target, "allAccounts": list}; null without a popup
    // controller.
    static BasePopup* ShowPopup(const std::string& accountId,
                                const std::vector<std::string>& allAccounts);

    // What the template sets.
    void SetParts(GiftBox* giftBox, engine::Button* sendButton, engine::Button* sendAllButton) {
        _giftBox = giftBox;
        _sendButton = sendButton;
        _sendAllButton = sendAllButton;
    }
    [[nodiscard]] GiftBox* Box() const { return _giftBox.Get(); }
    [[nodiscard]] const std::string& TargetAccountId() const { return _targetAccountId; }

    // The receivers the server charges for of a send to all: each listed account once, the
    // player's own and the bots' made-up ones left out.
    [[nodiscard]] std::vector<std::string> ChargedReceivers() const;
    // False when nothing is chosen or the chips do not cover the price (the message shows).
    bool Send();
    bool SendAll();

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    bool SendTo(const std::vector<std::string>& receivers, size_t charged);

    engine::Ref<GiftBox> _giftBox;
    engine::Ref<engine::Button> _sendButton;
    engine::Ref<engine::Button> _sendAllButton;
    std::string _targetAccountId;
    std::vector<std::string> _allAccounts;
};

}  // namespace krvo
