/*
 * Plays a turn as a series of small looks, each making at most one tap. Look reads the hand, the
 * selection and the game afresh every time, asks Choose for the cards to play, and moves the
 * selection one step nearer to them until it matches and can be taken. The count of looks in the
 * current turn is what steers it from one call to the next, so a tap that had no effect is simply
 * tried again until that count runs out.
 */
#include "shell/HeadlessTablePlayer.h"

#include <algorithm>
#include <set>

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "rules/CardHelper.h"
#include "rules/CardStorage.h"
#include "rules/CertificateHandType.h"
#include "rules/VaildCard.h"
#include "table/CardManager.h"
#include "table/GameManager.h"
#include "table/InGame.h"
#include "table/InGameControl.h"

namespace krvo {

namespace {

// Where a card of the fanned hand shows: its left strip, which no neighbour covers.
constexpr float VISIBLE_STRIP = 14.0f;

// Looked up on each use and not kept, since the bar goes with the table scene; null when there is
// no scene or it has no bar.
InGameControl* Bar() {
    InGame* scene = InGame::Instance();
    return scene != nullptr ? scene->Object().GetComponentInChildren<InGameControl>() : nullptr;
}

bool IsShown(const engine::Button* button) {
    return button != nullptr && button->Object().ActiveInHierarchy();
}

// Needs a non-empty list, because the result of min_element is dereferenced at once, and names the
// deck knows, because the cards are too. Choose returns early on an empty hand for this reason.
std::string Lowest(const std::vector<std::string>& names) {
    CardStorage& deck = CardStorage::Instance();
    return *std::min_element(names.begin(), names.end(), [&](const auto& a, const auto& b) {
        return CardHelper::CompairCard(*deck.GetCard(a), *deck.GetCard(b)) < 0;
    });
}

}  // namespace

std::vector<std::string> HeadlessTablePlayer::Choose(const CardManager& cards,
                                                     const GameManager& game) {
    const std::vector<std::string> hand = cards.SouthCards().value_or(std::vector<std::string>{});
    if (hand.empty()) {
        return {};
    }
    CertificateHandType check = game.GetCertificateHandType();
    std::vector<std::string> play;
    // A lead is a single card: the one the game requires, or the lowest in hand when none is
    // required. Otherwise the play comes from the search for cards that answer the last action.
    if (game.IsNewTurn()) {
        const std::string required = game.SmallestCard().value_or("");
        play = {required.empty() ? Lowest(hand) : required};
    } else {
        const VaildCard search(hand, game.LastHandCardType(), game.LastActionCards());
        for (const Card* card : search.SuggestCardRaws()) {
            play.push_back(card->Name());
        }
    }
    // The play has to pass the game's own check as well. An empty result means there is nothing to
    // play, which Look turns into a pass where it can.
    return !play.empty() && check.CheckCards(play) ? play : std::vector<std::string>{};
}

// Looks for the button directly under the bar, then inside its "TakePassPanel", so callers need
// not know which of the two holds it.
bool HeadlessTablePlayer::TapButton(const char* name) {
    InGameControl* bar = Bar();
    if (bar == nullptr) {
        return false;
    }
    engine::SceneObject* button = bar->Object().FindChild(name);
    if (button == nullptr) {
        button = bar->Object().FindChild(std::string("TakePassPanel/") + name);
    }
    return button != nullptr && _driver.Tap(UiDriver::PathOf(*button)).Ok();
}

bool HeadlessTablePlayer::TapCard(const CardManager& cards, const std::string& name) {
    for (CardItem* card : cards.Group(CardManager::SOUTH)) {
        if (card->CardName() != name) {
            continue;
        }
        const auto& rect = static_cast<const engine::RectTransform&>(card->Object().GetTransform());
        engine::Vector3 corners[4];
        rect.GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so the smaller x is the left edge and the mean
        // y the middle. With x of 100 and 180 and y of 20 and 140, the tap lands at 114, 80.
        const float x = std::min(corners[0].x, corners[2].x) + VISIBLE_STRIP;
        const float y = (corners[0].y + corners[2].y) / 2;
        // Down and up go to the same point, which makes a click and not a drag. They are posted
        // directly because the spot on the card matters here.
        engine::Input::Post(engine::InputEvent::Pointer(engine::InputKind::PointerDown, x, y));
        engine::Input::Post(engine::InputEvent::Pointer(engine::InputKind::PointerUp, x, y));
        _cardTaps.push_back(name);
        engine::Log::Info("[UI] tap card " + name);
        return true;
    }
    return false;
}

bool HeadlessTablePlayer::TapExit() {
    return TapButton("ExitButton");
}

bool HeadlessTablePlayer::Look() {
    CardManager* cards = CardManager::Instance();
    InGameControl* bar = Bar();
    GameManager& game = GameManager::Instance();
    // Not being able to act marks the end of a turn, so this is where the count goes back to zero
    // for the next one.
    if (cards == nullptr || bar == nullptr || !game.CanSendAction()) {
        _turnTaps = 0;
        return false;
    }
    // The turn is there but the table is not ready; the look is not counted, so a long deal uses
    // up none of the allowance.
    if (cards->IsDealing() || !bar->IsPanelShown()) {
        return false;
    }
    const bool canPass = IsShown(bar->PassButton());
    if (_turnTaps == 0) {
        // What the player sees, for a check against what the server dealt and took.
        std::string shown;
        for (const std::string& name : cards->SouthCards().value_or(std::vector<std::string>{})) {
            shown += (shown.empty() ? "" : " ") + name;
        }
        engine::Log::Info("[Table] own turn, the hand shows [" + shown + "]");
    }
    // Counts looks that got this far, whether or not their tap worked. The 21st gives up, and
    // since the count stays above 20, so does each later look until the turn is over.
    if (++_turnTaps > MAX_TURN_TAPS) {
        engine::Log::Warning("[Table] the selection does not settle; giving up on it");
        return canPass ? TapButton("PassButton") : TapButton("DownButton");
    }
    const std::vector<std::string> want = Choose(*cards, game);
    // With nothing to play and no pass button shown, no tap is made and the next look decides
    // again.
    if (want.empty()) {
        return canPass && TapButton("PassButton");
    }
    const std::vector<std::string> selected =
        cards->CardSelects().value_or(std::vector<std::string>{});
    // Compared as sets, because the order in which cards were selected does not matter.
    const std::set<std::string> wanted(want.begin(), want.end());
    const std::set<std::string> chosen(selected.begin(), selected.end());
    if (wanted == chosen) {
        return TapButton("TakeButton");
    }
    // Wrong cards go before missing ones. Wanting the cards X and Y with X and Z selected, this
    // look taps "DownButton"; once the selection is empty, later looks tap X, then Y, then take.
    for (const std::string& name : selected) {
        if (!wanted.contains(name)) {
            return TapButton("DownButton");
        }
    }
    for (const std::string& name : want) {
        if (!chosen.contains(name)) {
            return TapCard(*cards, name);
        }
    }
    return false;
}

}  // namespace krvo
