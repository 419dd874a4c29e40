/*
 * Drives a headless run with two routines started on the first frame. PlayRoadIn looks at the
 * screen once a frame and makes one tap at a time until the road to home is done, while
 * WatchForHome waits for home with a connected controller and then starts table play, lingers and
 * quits, or just ends. The tap helpers answer true when they tapped, which makes the loop pause;
 * on false they are tried again on a later frame. What was already typed, picked or sent is
 * remembered as the view it was done to, so a new view starts its step afresh.
 */
#include "shell/HeadlessPlayer.h"

#include <string_view>

#include "backend/AccountManager.h"
#include "foundation/ConnectType.h"
#include "foundation/SceneConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/Tweens.h"
#include "screens/CardStyleView.h"
#include "screens/FAQSPopup.h"
#include "screens/LanguagePopup.h"
#include "screens/UpdateNameView.h"
#include "shell/KRVO_Controller.h"
#include "table/GameManager.h"
#include "table/InGame.h"
#include "table/Player.h"
#include "table/Seat.h"
#include "table/TableCommand.h"
#include "table/TableManager.h"
#include "ui/boxes/ChipBox.h"
#include "ui/popups/PopupController.h"

namespace krvo {

namespace {

bool IsActive(std::string_view scene) {
    return engine::Scenes::ActiveName() == scene;
}

// The open popup of that class, or null; one that is closing no longer counts.
template <class Popup>
Popup* OpenPopup(std::string_view name) {
    const PopupController* popups = PopupController::Instance();
    if (popups == nullptr || !popups->IsActive(name)) {
        return nullptr;
    }
    return engine::FindObjectOfType<Popup>();
}

}  // namespace

// Keeps the last six characters of the id, so the name is at most 13 characters long: "a1b2c3d4e5"
// gives "Player c3d4e5", while a short id such as "42" is used whole and gives "Player 42".
std::string HeadlessPlayer::SetupName(const std::string& accountId) {
    const size_t keep = 6;
    return "Player " +
           (accountId.size() > keep ? accountId.substr(accountId.size() - keep) : accountId);
}

// The routines run on this component while the app moves from login through set-up and home to the
// table, so its object has to outlive the scene it was made in.
void HeadlessPlayer::OnCreate() {
    Object().SetPersistent(true);
}

// The watch for home starts even without the guest login, so the home callback, the table play and
// the timed end also work when the login comes about in another way.
void HeadlessPlayer::OnFirstFrame() {
    if (_options.guestLogin) {
        StartRoutine(PlayRoadIn());
    }
    StartRoutine(WatchForHome());
}

// Routines resume after the frame's first-frame hooks, so a new screen has started by then.
engine::Routine HeadlessPlayer::PlayRoadIn() {
    for (;;) {
        auto frame = engine::Wait::Frame();
        co_await frame;
        // _scene starts empty, so the first scene counts as a change too. Clearing _guestTapped
        // here is what allows one guest tap on each new arrival at the login scene.
        if (engine::Scenes::ActiveName() != _scene) {
            _scene = engine::Scenes::ActiveName();
            _guestTapped = false;
            // The new screen's views start on the next frame.
            continue;
        }
        // The pause follows a tap only; a look that found nothing to tap is repeated on the very
        // next frame.
        if (TapWhatWaits()) {
            auto pause = engine::Wait::Seconds(TAP_PAUSE);
            co_await pause;
        }
    }
}

// Popups come first because they can lie over a scene. One that is open but not ready yet answers
// false, so the scene below is still tried in the same look, and there the CanTap checks keep a
// covered widget from being tapped.
bool HeadlessPlayer::TapWhatWaits() {
    if (AnswerPopups()) {
        return true;
    }
    if (IsActive(SceneConfig::LOGIN)) {
        return TapGuest();
    }
    if (IsActive(SceneConfig::SETUP)) {
        // The short circuit keeps this to one step per look: the card style is not tried in a look
        // where the name step did something.
        return FillNameStep() || FillCardStyleStep();
    }
    return false;
}

// False means either that the widget cannot be tapped now or that the tap failed. Callers change
// their own state only after true, so both cases are simply tried again on a later look.
bool HeadlessPlayer::TapIfFree(const std::string& path) {
    if (!UiDriver::CanTap(path)) {
        return false;
    }
    return _driver.Tap(path).Ok();
}

bool HeadlessPlayer::AnswerPopups() {
    // The language in use is highlighted: the player keeps it.
    if (LanguagePopup* language = OpenPopup<LanguagePopup>(LanguagePopup::LANGUAGE_POPUP)) {
        return TapInPopup(*language, "SelectButton");
    }
    // A first accept scrolls the terms to their end, a second one accepts them.
    if (FAQSPopup* terms = OpenPopup<FAQSPopup>(FAQSPopup::FAQS_POPUP)) {
        return TapInPopup(*terms, "AcceptButton");
    }
    return false;
}

// A popup binds its buttons a frame after it opens and its panel grows in meanwhile: a tap
// aimed at a button that moves before the tap lands would be lost, so the player waits.
bool HeadlessPlayer::TapInPopup(BasePopup& popup, const std::string& child) {
    // First sight of this popup: note the frame and wait. Seen at frame 100, it is still refused
    // at 101 (difference 1) and can be tapped from 102 on, provided its panel has stopped
    // tweening. There is one slot, so another popup seen in between starts the count again.
    if (_popupSeen.Get() != &popup) {
        _popupSeen = &popup;
        _popupSeenFrame = engine::Time::FrameCount();
        return false;
    }
    engine::Transform* panel = popup.PopupView();
    if (engine::Time::FrameCount() - _popupSeenFrame < 2 ||
        (panel != nullptr && engine::Tweens::IsTweening(panel))) {
        return false;
    }
    // The path is built from the popup's own object, so it holds wherever the popup hangs in the
    // scene; the button has to sit under its "PopupView" child.
    return TapIfFree(UiDriver::PathOf(popup.Object()) + "/PopupView/" + child);
}

// The automatic login covers the button with its loading overlay, so a stored login is never
// doubled by a tap.
bool HeadlessPlayer::TapGuest() {
    if (_guestTapped) {
        return false;
    }
    const std::string path = std::string(SceneConfig::LOGIN) + "/GuestButton";
    if (!UiDriver::CanTap(path)) {
        return false;
    }
    // Remembered only when the tap went through, so a failed one is repeated. PlayRoadIn clears
    // the flag when the scene changes.
    _guestTapped = _driver.Tap(path).Ok();
    return _guestTapped;
}

// Takes two looks: the first types the name and notes the view in _typedInto, a later one presses
// the update button and notes it in _sent. A step that was sent is not pressed again while it
// stays on screen.
bool HeadlessPlayer::FillNameStep() {
    UpdateNameView* step = engine::FindObjectOfType<UpdateNameView>();
    if (step == nullptr || step->IsHidden() || step->IsUpdating() || _sent.Get() == step) {
        return false;
    }
    const std::string path = UiDriver::PathOf(step->Object()) + "/Panel/";
    if (_typedInto.Get() != step) {
        const std::string name = SetupName(AccountManager::Instance().MyAccount.Id());
        // If the field is not free or typing fails, _typedInto stays as it was, so the name is
        // typed on a later look before the button is tried.
        if (!UiDriver::CanTap(path + "InputName") || !_driver.Type(path + "InputName", name)) {
            return false;
        }
        engine::Log::Info("[App] new player set-up as \"" + name + "\"");
        _typedInto = step;
        return true;
    }
    if (!TapIfFree(path + "UpdateButton")) {
        return false;
    }
    _sent = step;
    return true;
}

// Works like the name step, with a card item tapped first: CARD_STYLE 1 gives the child
// "CardStyleItem1". Both steps share _sent, so once this one is sent, the name step is held back
// only by being hidden or updating.
bool HeadlessPlayer::FillCardStyleStep() {
    CardStyleView* step = engine::FindObjectOfType<CardStyleView>();
    if (step == nullptr || step->IsHidden() || _sent.Get() == step) {
        return false;
    }
    const std::string path = UiDriver::PathOf(step->Object()) + "/Panel/";
    if (_picked.Get() != step) {
        if (!TapIfFree(path + "CardStyleItem" + std::to_string(CARD_STYLE))) {
            return false;
        }
        _picked = step;
        return true;
    }
    if (!TapIfFree(path + "UpdateButton")) {
        return false;
    }
    _sent = step;
    return true;
}

engine::Routine HeadlessPlayer::WatchForHome() {
    // Both conditions must hold in the same check: home can show before the realtime login is
    // through. A controller that does not exist yet counts as not there.
    auto home = engine::Wait::Until([] {
        const KRVO_Controller* controller = KRVO_Controller::Instance();
        return IsActive(SceneConfig::HOME) && controller &&
               controller->SystemConnectType() == ConnectType::Connected;
    });
    co_await home;
    engine::Log::Info("[App] home with the realtime login");
    // Runs before the table play or the linger begins, so the callback sees the app still at home.
    if (_options.onHome) {
        _options.onHome();
    }
    // Table play takes precedence over untilHome: PlayAtTable ends the run itself, and the linger
    // time is not used. With neither set, this routine ends and the app keeps running.
    if (_tablePlay) {
        StartRoutine(PlayAtTable());
        co_return;
    }
    if (_options.untilHome) {
        auto linger = engine::Wait::RealSeconds(_options.homeLingerSeconds);
        co_await linger;
        engine::Log::Info("[App] ending the run");
        engine::Engine::Require().Quit();
    }
}

}  // namespace krvo

namespace krvo {

// Joins, waits for the seat, then plays frame by frame until the scene is left through the exit or
// a lost seat stays lost. Each way out of this routine quits the engine.
engine::Routine HeadlessPlayer::PlayAtTable() {
    // Real seconds, in tenths, the player waits for a seat, or for it back after a cut.
    constexpr int SEAT_WAIT_TENTHS = 300;
    // 600 steps of 0.1 s give a cut connection 60 real seconds to come back, twice the 30 seconds
    // allowed for the first seat.
    constexpr int RETURN_WAIT_TENTHS = 600;
    const HeadlessTableOptions& options = *_tablePlay;
    // The handler writes to this local by reference. The subscription is declared after it and so
    // is destroyed first, which means no call can reach a counter that is gone. Subscribing before
    // the join also counts a game that ends early.
    int32_t ended = 0;
    engine::ScopedSubscription counting =
        GameManager::Instance().GameEndHandler.Subscribe([&ended] { ++ended; });
    TableManager& table = TableManager::Instance();
    // The first match wins: a table id to watch beats training, and training beats the variant;
    // solo matters only for the variant join.
    if (options.watchTableId) {
        engine::Log::Info("[App] watching table " + std::to_string(*options.watchTableId));
        table.JoinSpectator(*options.watchTableId);
    } else if (options.training) {
        engine::Log::Info("[App] joining a training table");
        table.JoinTrainMode();
    } else {
        engine::Log::Info("[App] joining a " + std::string(options.solo ? "two" : "four") +
                          "-seat table of variant " + std::to_string(options.variantId));
        table.Join(options.variantId, static_cast<int32_t>(GameType::Normal),
                   static_cast<int32_t>(options.solo ? TableType::Solo : TableType::Full));
    }
    // The scene alone is not enough: a player also needs an id of 0 or more, while a spectator has
    // no seat to wait for.
    const auto atTable = [] {
        return IsActive(SceneConfig::IN_GAME) &&
               (GameManager::Instance().MyPlayerId() >= 0 || TableManager::Instance().IsSpectator);
    };
    bool seated = false;
    for (int i = 0; i < SEAT_WAIT_TENTHS && !seated; ++i) {
        auto tenth = engine::Wait::RealSeconds(0.1);
        co_await tenth;
        seated = atTable();
    }
    if (!seated) {
        engine::Log::Error("[App] no seat at a table; ending the run");
        engine::Engine::Require().Quit();
        co_return;
    }
    LogSeat("at");
    // What home opened meanwhile (the first visit's avatar popup) the player closes first.
    if (PopupController* popups = PopupController::Instance()) {
        popups->HideAnyPopup();
    }
    bool exitTapped = false;
    for (;;) {
        auto frame = engine::Wait::Frame();
        co_await frame;
        // Leaving the scene is the expected end only after the own exit tap. Without one it is
        // taken as a cut, and the seat gets its 60 seconds to return.
        if (!IsActive(SceneConfig::IN_GAME)) {
            if (exitTapped) {
                break;
            }
            engine::Log::Warning("[App] sent away from the table; waiting for the seat back");
            bool back = false;
            for (int i = 0; i < RETURN_WAIT_TENTHS && !back; ++i) {
                auto tenth = engine::Wait::RealSeconds(0.1);
                co_await tenth;
                back = atTable();
            }
            if (!back) {
                engine::Log::Error("[App] the seat did not come back; ending the run");
                break;
            }
            LogSeat("back at");
            continue;
        }
        bool tapped = false;
        // While the exit is due but cannot be tapped, it is tried again each frame and no cards
        // are played. Once tapped, the else branch goes on looking, so a turn that comes before
        // the scene closes is still played. With games at 0 the exit is tapped at the first
        // chance.
        if (ended >= options.games && !exitTapped) {
            exitTapped = _table.TapExit();
            tapped = exitTapped;
            if (exitTapped) {
                // Read now, because the chip box belongs to the table scene that is about to go.
                LogOwnChips();
            }
        } else {
            tapped = _table.Look();
        }
        if (tapped) {
            auto pause = engine::Wait::Seconds(TAP_PAUSE);
            co_await pause;
        }
    }
    engine::Log::Info("[App] left the table after " + std::to_string(ended) + " games");
    // A seat that never came back ends up here as well, so the count decides whether the callback
    // is due: one game out of two ends the run without it.
    if (ended >= options.games && options.onTableDone) {
        options.onTableDone();
    }
    engine::Engine::Require().Quit();
}

void HeadlessPlayer::LogSeat(const char* where) {
    const TableManager& table = TableManager::Instance();
    const GameManager& game = GameManager::Instance();
    engine::Log::Info(
        "[App] " + std::string(where) + " table " + std::to_string(table.Id) +
        (table.IsSpectator ? " watching" : " seat " + std::to_string(game.MyPlayerId())) +
        " as account " + AccountManager::Instance().MyAccount.Id());
}

// Writes nothing for a spectator, or when the scene, the own player or its chip box is not found.
void HeadlessPlayer::LogOwnChips() {
    const InGame* scene = InGame::Instance();
    const Player* own = scene != nullptr
                            ? scene->FindPlayerByPlayerId(GameManager::Instance().MyPlayerId())
                            : nullptr;
    const ChipBox* chips =
        own != nullptr ? own->Object().GetComponentInChildren<ChipBox>(true) : nullptr;
    if (chips != nullptr && !TableManager::Instance().IsSpectator) {
        engine::Log::Info("[App] the own seat shows " + std::to_string(chips->Chip()) + " chips");
    }
}

}  // namespace krvo
