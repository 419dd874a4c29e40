// Stands in for the player of a headless run, through the same taps a player makes (UiDriver):
// it answers the language popup with the language in use, accepts the terms, taps the guest
// login once per visit of "Login" when nothing covers it, fills the new-player name and card
// style steps, and ends the run a while after the player is home with the realtime login.
// Every tap is logged. Kept across scenes. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "shell/HeadlessTablePlayer.h"
#include "shell/UiDriver.h"

namespace krvo {

class BasePopup;
class BaseSetupView;

struct HeadlessPlayerOptions {
    // Plays the road in: language, terms, guest login and the set-up.
    bool guestLogin = false;
    bool untilHome = false;
    // Real seconds between reaching home and the end of the run.
    double homeLingerSeconds = 3.0;
    // Called once when home is reached with the realtime login.
    std::function<void()> onHome;
};

// From home, joins a table of a variant (or a training table, with bots and no chips at stake)
// and plays its games through the table scene, or watches a table by its id, then leaves it and
// ends the run. A table left without the exit (a cut connection) is waited for until the
// controller's reconnect gives the seat back.
struct HeadlessTableOptions {
    int32_t variantId = 0;
    bool training = false;
    // Two seats instead of four.
    bool solo = false;
    std::optional<int32_t> watchTableId;
    int32_t games = 1;
    // Called once when the table was left after the games.
    std::function<void()> onTableDone;
};

class HeadlessPlayer : public engine::Component {
public:
    // Game seconds the player leaves between two taps, so that each one's answer shows first.
    static constexpr double TAP_PAUSE = 0.25;
    // The card face style the set-up step picks.
    static constexpr int32_t CARD_STYLE = 1;

    explicit HeadlessPlayer(HeadlessPlayerOptions options) : _options(std::move(options)) {}

    // The name a headless set-up gives the player: long enough, and not a guest name.
    [[nodiscard]] static std::string SetupName(const std::string& accountId);

    [[nodiscard]] const UiDriver& Driver() const { return _driver; }
    // Set before the first frame.
    void SetTablePlay(HeadlessTableOptions table) { _tablePlay = std::move(table); }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    engine::Routine PlayRoadIn();
    engine::Routine WatchForHome();
    engine::Routine PlayAtTable();
    static void LogSeat(const char* where);
    // The chips the own seat's panel shows, for a check against the store's balance.
    static void LogOwnChips();
    // One look at the screen; true when it tapped.
    bool TapWhatWaits();
    bool AnswerPopups();
    bool TapGuest();
    bool FillNameStep();
    bool FillCardStyleStep();
    bool TapIfFree(const std::string& path);
    // Taps a widget of the popup's panel once the popup has listened for a frame.
    bool TapInPopup(BasePopup& popup, const std::string& child);

    HeadlessPlayerOptions _options;
    std::optional<HeadlessTableOptions> _tablePlay;
    UiDriver _driver;
    HeadlessTablePlayer _table;
    std::string _scene;
    bool _guestTapped = false;
    engine::Ref<BaseSetupView> _typedInto;
    engine::Ref<BaseSetupView> _sent;
    engine::Ref<BaseSetupView> _picked;
    engine::Ref<BasePopup> _popupSeen;
    int64_t _popupSeenFrame = 0;
};

}  // namespace krvo
