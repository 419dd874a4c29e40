/*
 * Takes a player id and a board choice and asks the admin service to remove the player. Remove
 * checks the id, then either sends one request or starts RemoveAll, which walks _leaderboardIds
 * and waits for each reply before the next request. Outcomes are shown in BO_MessagePopup, and the
 * callbacks hold nothing of this popup, so a late reply does not touch it.
 */
#include "admin/BO_RemoveLeaderboardPopup.h"

#include <memory>
#include <optional>

#include "admin/BO_AdminService.h"
#include "admin/BO_MessagePopup.h"
#include "admin/BO_Parse.h"
#include "admin/BO_PopupOpen.h"

namespace krvo {

BO_RemoveLeaderboardPopup* BO_RemoveLeaderboardPopup::ShowPopup(const std::string& accountId) {
    return BO_PopupOpen::Show<BO_RemoveLeaderboardPopup>(
        NAME_POPUP, engine::Args().Set("accountId", accountId));
}

void BO_RemoveLeaderboardPopup::HidePopup() {
    BO_PopupOpen::Hide(NAME_POPUP);
}

void BO_RemoveLeaderboardPopup::OnInit() {
    if (engine::Dropdown* boards = _leaderboardIdsDropdown.Get()) {
        // "All" goes first, followed by the boards in the order RemoveAll visits them. Remove
        // recognises it by its text, so no board id may be "All".
        std::vector<std::string> options{ALL};
        options.insert(options.end(), _leaderboardIds.begin(), _leaderboardIds.end());
        boards->SetOptions(std::move(options));
    }
}

void BO_RemoveLeaderboardPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    // Without a table the id field keeps the text it had.
    if (table == nullptr) {
        return;
    }
    if (engine::InputField* id = _idInputField.Get()) {
        id->SetText(table->GetOr("accountId", ""));
    }
}

void BO_RemoveLeaderboardPopup::OnHide() {
    BasePopup::OnHide();
}

void BO_RemoveLeaderboardPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* remove = _removeButton.Get()) {
        _subscriptions.Add(remove->OnClick.Subscribe([this] { Remove(); }));
    }
}

std::string BO_RemoveLeaderboardPopup::UserId() const {
    const engine::InputField* id = _idInputField.Get();
    return id != nullptr ? id->GetText() : std::string();
}

void BO_RemoveLeaderboardPopup::Remove() {
    // A missing id field reads as empty text and is refused here too; 3 characters are too few, 4
    // pass.
    if (BO_Parse::Length(UserId()) < 4) {
        BO_MessagePopup::ShowPopup("Error", "Please input userId", {}, 0.3f);
        return;
    }
    const engine::Dropdown* boards = _leaderboardIdsDropdown.Get();
    const std::string caption = boards != nullptr && !boards->Options().empty()
                                    ? boards->Options()[static_cast<size_t>(boards->Value())]
                                    : std::string(ALL);
    if (caption == ALL) {
        // Runs as a routine because waiting for each reply takes many frames, and the main thread
        // must not block.
        StartRoutine(RemoveAll());
        return;
    }
    BO_AdminService::Instance().Leaderboard_Remove(
        caption, UserId(),
        [] { BO_MessagePopup::ShowPopup("message", "remove completed!!!", {}, 0.3f); },
        [](const std::string& error) { BO_MessagePopup::ShowPopup("Error", error, {}, 0.3f); });
}

engine::Routine BO_RemoveLeaderboardPopup::RemoveAll() {
    for (const std::string& board : _leaderboardIds) {
        // The reply may come after the popup is gone; the shared state outlives both.
        auto reply = std::make_shared<std::optional<std::string>>();
        // The reply has three states: no value while waiting, empty text for success, other text
        // for a refusal. A refusal with an empty error is stored as "error", since it would
        // otherwise count as success.
        BO_AdminService::Instance().Leaderboard_Remove(
            board, UserId(), [reply] { *reply = std::string(); },
            [reply](const std::string& error) { *reply = error.empty() ? "error" : error; });
        // Frame by frame: a predicate owning the reply would be copied into the scheduler.
        while (!reply->has_value()) {
            co_await engine::Wait::Frame();
        }
        // Removals already made stay made: if "topgem" is refused, "topchip" is done and "toplove"
        // is never asked for. The completed message is reached only when no board refused.
        if (!(*reply)->empty()) {
            BO_MessagePopup::ShowPopup("Error", **reply, {}, 0.3f);
            co_return;
        }
    }
    BO_MessagePopup::ShowPopup("message", "all remove completed!!!", {}, 0.3f);
}

}  // namespace krvo
