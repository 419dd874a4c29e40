/*
 * Plays out the dice table's round as the game controller announces it. OnInit fixes the table's
 * currency, and OnAddEvent ties each phase to its handler. Bets send tokens from a player's seat
 * to a face, and they are kept per face until the result, which fades them, speaks the dice and
 * pays the winners. Round end then clears the stakes and refreshes the history. SetParts has to
 * come before OnInit, which reads the parts it stores; a missing part mostly just skips its own
 * step.
 */
#include "minigames/BauCua_BetController.h"

#include <algorithm>

#include "foundation/KRVO_GameSound.h"
#include "minigames/BauCua_GameController.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/Tweens.h"
#include "ui/effects/ChipChangeEffect.h"
#include "ui/effects/GameEffect.h"
#include "ui/effects/GemChangeEffect.h"

namespace krvo {

namespace {

engine::Vector3 TurnedAboutItsAxis() {
    return {0, 0, static_cast<float>(engine::Random::Range(0, 360))};
}

}  // namespace

// Chips give one token per full 1000, gems one each: 5000 chips make 5 tokens and 999 make none,
// before the cap. Clamping in 64 bits before the cast keeps a huge bet from wrapping, and a
// negative one gives 0.
int32_t BauCua_BetController::TokenCount(bool chipTable, int64_t bet) {
    const int64_t count = chipTable ? bet / 1000 : bet;
    return static_cast<int32_t>(std::clamp<int64_t>(count, 0, MAX_TOKENS_PER_BET));
}

// Gives one clip per different face, in order of first appearance, with the number of dice showing
// it. Dice {3, 0, 3} give "baucua_fish_2" and then "baucua_deer_1"; values outside the faces are
// left out.
std::vector<std::string> BauCua_BetController::VoiceOf(const std::vector<int32_t>& dice) {
    std::array<int32_t, FACE_COUNT> counts{};
    for (int32_t face : dice) {
        if (IsFace(face)) {
            ++counts[static_cast<size_t>(face)];
        }
    }
    std::vector<std::string> clips;
    std::array<bool, FACE_COUNT> spoken{};
    for (int32_t face : dice) {
        if (!IsFace(face) || spoken[static_cast<size_t>(face)]) {
            continue;
        }
        spoken[static_cast<size_t>(face)] = true;
        clips.push_back("baucua_" + FaceName(face) + "_" +
                        std::to_string(counts[static_cast<size_t>(face)]));
    }
    return clips;
}

void BauCua_BetController::SetParts(Parts parts) {
    _baseChipEffect = std::move(parts.chipToken);
    _baseGemEffect = std::move(parts.gemToken);
    _baseChipChangeEffect = std::move(parts.chipChangeEffect);
    _baseGemChangeEffect = std::move(parts.gemChangeEffect);
    _betContain = parts.plate;
    _diskAnimator = parts.plateAnimator;
    for (size_t i = 0; i < parts.dice.size(); ++i) {
        _betItems[i] = parts.dice[i];
    }
    for (size_t i = 0; i < parts.containers.size(); ++i) {
        _betContainers[i] = parts.containers[i];
    }
    // Clearing first lets SetParts be called again without doubling the seats. Their order
    // matters, since SeatOf uses a player's seatIndex as the position in this list.
    _seats.clear();
    for (engine::Transform* seat : parts.seats) {
        _seats.emplace_back(seat);
    }
    _bowlTrans = parts.bowl;
    _closeTrans = parts.closePlace;
    _openTrans = parts.openPlace;
    _betResultBox = parts.resultBox;
    _historyBetResultBox = parts.historyBox;
}

// Counts the references kept since the last result, not the tokens still alive; tokens that
// OnAction lets go at once are not among them.
size_t BauCua_BetController::TokensOn(int32_t face) const {
    return IsFace(face) ? _effects[static_cast<size_t>(face)].size() : 0;
}

void BauCua_BetController::OnInit() {
    BaseComponent::OnInit();
    // Read once here; OnAction later uses the same value to pick the token template and the token
    // count.
    _type = BauCua_GameController::IsChipMode() ? "CHIP" : "GEM";
    for (const auto& container : _betContainers) {
        if (BauCua_BetContainer* live = container.Get()) {
            live->SetData(_type, 0);
        }
    }
    if (BauCua_BetResultBox* box = _betResultBox.Get()) {
        box->Object().SetActive(false);
    }
    if (BauCua_HistoryBetResultBox* history = _historyBetResultBox.Get()) {
        history->Clear();
    }
}

void BauCua_BetController::OnAddEvent() {
    BaseComponent::OnAddEvent();
    BauCua_GameController* game = BauCua_GameController::Instance();
    // With no game controller nothing is subscribed, and the table stays as OnInit left it.
    if (game == nullptr) {
        return;
    }
    _subscriptions.Add(game->OnGameStartHandler.Subscribe([this](const GameStartMessage& m) {
        SetBets(m.betResults);
        OpenBowl();
    }));
    _subscriptions.Add(game->OnRoundStartHandler.Subscribe([this] { CloseBowl(); }));
    _subscriptions.Add(game->OnShuffleHandler.Subscribe([this] {
        if (engine::Animator* animator = _diskAnimator.Get()) {
            animator->SetTrigger(SHAKE_TRIGGER);
        }
        KRVO_GameSound::Play(KRVL_GameSoundId::baucua_shake);
    }));
    _subscriptions.Add(game->OnBetTimeHandler.Subscribe(
        [] { KRVO_GameSound::Play(KRVL_GameSoundId::baucua_betting); }));
    _subscriptions.Add(game->OnReadyHandler.Subscribe(
        [] { KRVO_GameSound::Play(KRVL_GameSoundId::baucua_ready); }));
    _subscriptions.Add(game->OnOpenHandler.Subscribe([this](const OpenMessage& m) {
        // The faces are set before the bowl starts to lift, so the dice it uncovers already show
        // this round's result.
        SetBets(m.betResults);
        if (engine::Transform* plate = _betContain.Get()) {
            plate->SetLocalEulerAngles(TurnedAboutItsAxis());
        }
        OpenBowl();
    }));
    _subscriptions.Add(game->OnShowResultHandler.Subscribe(
        [this](const ShowResultMessage& m) { OnShowResult(m); }));
    _subscriptions.Add(
        game->OnActionHandler.Subscribe([this](const ActionMessage& m) { OnAction(m); }));
    _subscriptions.Add(game->OnRoundEndHandler.Subscribe([this] { OnRoundEnd(); }));
}

void BauCua_BetController::SetBets(const std::vector<int32_t>& dice) {
    // Stops at the shorter of the two lists; dice without a new value keep their face and angle.
    for (size_t i = 0; i < _betItems.size() && i < dice.size(); ++i) {
        if (BauCua_BetItem* item = _betItems[i].Get()) {
            item->SetData(dice[i]);
            item->Object().GetTransform().SetLocalEulerAngles(TurnedAboutItsAxis());
        }
    }
}

void BauCua_BetController::MoveBowl(engine::Transform* place) {
    engine::Transform* bowl = _bowlTrans.Get();
    if (bowl == nullptr || place == nullptr) {
        return;
    }
    // Once the bowl is a child of the place, local zero is that place's own origin, so one tween
    // serves both the open and the closed position.
    bowl->Object().SetParent(&place->Object(), true);
    engine::Tweens::LocalMove(*bowl, {0, 0, 0}, BOWL_TIME);
}

void BauCua_BetController::OpenBowl() {
    // The flag and the sound do not depend on the move: they change even when the bowl or its
    // place is missing.
    _bowlOpen = true;
    MoveBowl(_openTrans.Get());
    KRVO_GameSound::Play(KRVL_GameSoundId::baucua_open);
}

void BauCua_BetController::CloseBowl() {
    _bowlOpen = false;
    MoveBowl(_closeTrans.Get());
    KRVO_GameSound::Play(KRVL_GameSoundId::baucua_close);
}

// Gives null when there is no game, the player is not known, or the seat index is outside the
// list; callers then skip the flight or the payout.
engine::Transform* BauCua_BetController::SeatOf(int32_t playerId) const {
    const BauCua_GameController* game = BauCua_GameController::Instance();
    const BauCua_PlayerData* entry = game ? game->PlayerAt(playerId) : nullptr;
    if (entry == nullptr || entry->seatIndex < 0 ||
        static_cast<size_t>(entry->seatIndex) >= _seats.size()) {
        return nullptr;
    }
    return _seats[static_cast<size_t>(entry->seatIndex)].Get();
}

void BauCua_BetController::OnAction(const ActionMessage& message) {
    const size_t face = static_cast<size_t>(message.betType);
    BauCua_BetContainer* container = _betContainers[face].Get();
    engine::Transform* from = SeatOf(message.playerId);
    const std::optional<engine::Template> token =
        engine::Resources::Load(_type == "CHIP" ? _baseChipEffect : _baseGemEffect);
    // A missing seat, container or template costs only the flying tokens; the stake update below
    // still runs.
    if (container && container->Container() && from && token) {
        const int32_t count = TokenCount(_type == "CHIP", message.bet);
        for (int32_t i = 0; i < count; ++i) {
            engine::SceneObject& copy = engine::Instantiate(*token, &Object());
            BauCua_BetEffectItem* item = copy.GetComponent<BauCua_BetEffectItem>();
            if (item == nullptr) {
                engine::Destroy(copy);
                continue;
            }
            item->Move(*from, *container->Container(), engine::Random::Range(0.0f, 0.3f));
            // Past the limit a token still flies but is told at once to fade and is not kept, so
            // OnShowResult never handles it and the list stays bounded.
            if (_effects[face].size() > MAX_TOKENS_KEPT) {
                item->Dispose(LATE_TOKEN_FADE_AFTER);
            } else {
                _effects[face].emplace_back(item);
            }
        }
    }
    const BauCua_GameController* game = BauCua_GameController::Instance();
    // Other players' bets only send tokens; the boxes show this player's own stakes. They are set
    // from the message's totals for all faces, not added up, so each message replaces whatever was
    // shown.
    if (game && game->MyPlayer && game->MyPlayer->playerId == message.playerId) {
        for (size_t f = 0; f < _betContainers.size(); ++f) {
            if (BauCua_BetContainer* live = _betContainers[f].Get()) {
                live->UpdateBet(message.totalBets[f]);
            }
        }
    }
}

void BauCua_BetController::OnShowResult(const ShowResultMessage& message) {
    for (size_t face = 0; face < _effects.size(); ++face) {
        // With dice {3, 0, 3}, tokens on faces 3 and 0 wait for WON_TOKENS_FADE_AFTER, while those
        // on the other four get a delay of 0.
        const bool shown = std::find(message.betResults.begin(), message.betResults.end(),
                                     static_cast<int32_t>(face)) != message.betResults.end();
        const bool held = !_effects[face].empty();
        for (const auto& token : _effects[face]) {
            if (BauCua_BetEffectItem* live = token.Get()) {
                live->Dispose(shown ? WON_TOKENS_FADE_AFTER : 0.0f);
            }
        }
        // A losing face's stake is hidden here only if tokens were kept on it; winning stakes, and
        // any shown without tokens, stay until OnRoundEnd.
        if (!shown && held) {
            if (BauCua_BetContainer* container = _betContainers[face].Get()) {
                container->UpdateBet(0);
            }
        }
        _effects[face].clear();
    }
    // The previous voice routine is stopped before its record is cleared, so it can neither speak
    // over the new clips nor add to the new list.
    StopRoutine(_voice);
    _spoken.clear();
    _voice = StartRoutine(Voice(VoiceOf(message.betResults)));
    for (const ShowResultMessage::HandResult& result : message.results) {
        PayOut(result);
    }
    // Stays empty when this player has no entry in the results; the result box still opens with
    // the dice.
    std::vector<int32_t> wins;
    const BauCua_GameController* game = BauCua_GameController::Instance();
    for (const ShowResultMessage::HandResult& result : message.results) {
        if (game && game->MyPlayer && game->MyPlayer->playerId == result.playerId) {
            wins = result.winBetTimes;
        }
    }
    if (BauCua_BetResultBox* box = _betResultBox.Get()) {
        box->Object().SetActive(true);
        box->SetData(message.betResults, wins);
    }
}

void BauCua_BetController::PayOut(const ShowResultMessage::HandResult& result) {
    engine::Transform* seat = SeatOf(result.playerId);
    if (seat == nullptr) {
        return;
    }
    // The currency comes from the result itself, not from the table's type.
    const bool chip = result.currencyType == "CHIP";
    // winBetTimes is indexed by face, so {0, 0, 0, 2, 0, 0} pays from face 3 alone.
    for (size_t face = 0; face < result.winBetTimes.size() && face < _betContainers.size();
         ++face) {
        BauCua_BetContainer* container = _betContainers[face].Get();
        if (result.winBetTimes[face] <= 0 || container == nullptr ||
            container->Container() == nullptr) {
            continue;
        }
        const engine::Vector3 from = container->Container()->Position();
        if (chip) {
            GameEffect::AddChipEffect(result.win, from, seat->Position(), 0);
        } else {
            GameEffect::AddGemEffect(result.win, from, seat->Position(), 0);
        }
        const std::optional<engine::Template> change =
            engine::Resources::Load(chip ? _baseChipChangeEffect : _baseGemChangeEffect);
        if (!change) {
            continue;
        }
        engine::SceneObject& copy = engine::Instantiate(*change, &seat->Object());
        if (ChipChangeEffect* effect = copy.GetComponent<ChipChangeEffect>()) {
            effect->SetData(result.win);
        } else if (GemChangeEffect* effect = copy.GetComponent<GemChangeEffect>()) {
            effect->SetData(result.win);
        }
        // Nothing keeps a reference to the copy, so its removal is scheduled here.
        engine::Destroy(copy, CHANGE_EFFECT_SECONDS);
    }
}

void BauCua_BetController::OnRoundEnd() {
    for (const auto& container : _betContainers) {
        if (BauCua_BetContainer* live = container.Get()) {
            live->UpdateBet(0);
        }
    }
    if (BauCua_BetResultBox* box = _betResultBox.Get()) {
        box->Object().SetActive(false);
    }
    const BauCua_GameController* game = BauCua_GameController::Instance();
    // An empty history leaves the rows already shown in place.
    if (game && !game->OldBetResults.empty()) {
        if (BauCua_HistoryBetResultBox* history = _historyBetResultBox.Get()) {
            history->SetData(game->OldBetResults);
        }
    }
}

// The clips are taken by value because the routine outlives the call that starts it; a reference
// to the caller's temporary list would dangle after the first wait. Clips start VOICE_GAP seconds
// apart, and each is recorded with its game time.
engine::Routine BauCua_BetController::Voice(std::vector<std::string> clips) {
    for (const std::string& clip : clips) {
        _spoken.push_back({clip, engine::Time::GameTime()});
        GameSound::Play(clip);
        co_await engine::Wait::Seconds(VOICE_GAP);
    }
}

}  // namespace krvo
