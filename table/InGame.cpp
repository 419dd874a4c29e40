/*
 * Connects the scene's views and passes game events on to them. OnInit gives the card manager and
 * the chip bubbles callbacks for seat indexes and places; OnAddEvent subscribes to the game, table
 * and account managers, and the handlers skip a view that is not there. One piece of state spans
 * several events: _pendingPlay holds an own play that matched the local echo. The next turn or the
 * round end counts it, while a play sent back by the server or a new round drops it.
 */
#include "table/InGame.h"

#include <algorithm>
#include <vector>

#include "backend/AccountManager.h"
#include "foundation/KRVO_GameSound.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Log.h"
#include "table/CardManager.h"
#include "table/CardSprite.h"
#include "table/EffectManager.h"
#include "table/GameManager.h"
#include "table/InGameChat.h"
#include "table/Player.h"
#include "table/PlayerInfo.h"
#include "table/ResultChipMananger.h"
#include "table/Seat.h"
#include "table/TableManager.h"
#include "table/WaitingPopup.h"
#include "ui/popups/PopupController.h"

namespace krvo {

namespace {

// Held as a Ref, so Instance() gives null once the scene is gone instead of a stale pointer.
engine::Ref<InGame>& Current() {
    static engine::Ref<InGame> current;
    return current;
}

// One set for the whole program, independent of any scene, so links set at start-up survive a
// change of scene.
InGame::Links& SharedLinks() {
    static InGame::Links links;
    return links;
}

}  // namespace

// Replaces the whole set: a link left empty in the argument becomes empty here, which is why each
// one is tested before it is called.
void InGame::SetLinks(Links links) {
    SharedLinks() = std::move(links);
}

const InGame::Links& InGame::GetLinks() {
    return SharedLinks();
}

InGame* InGame::Instance() {
    return Current().Get();
}

void InGame::SetParts(const Parts& parts) {
    for (size_t i = 0; i < _players.size(); ++i) {
        _players[i] = parts.players[i];
    }
    _ingameChat = parts.chat;
    _cards = parts.cards;
    _effects = parts.effects;
    _resultChips = parts.resultChips;
}

// Resolves the Refs at the moment of the call. An entry is null when its panel is unset or gone,
// so callers test each one and should not keep the pointers.
std::array<Player*, 4> InGame::Players() const {
    return {_players[0].Get(), _players[1].Get(), _players[2].Get(), _players[3].Get()};
}

// Compares the record only and does not ask HasData, so the panel of an empty seat can be
// returned. Callers that need somebody seated check HasData themselves, as the place callbacks in
// ConnectCardManager do.
Player* InGame::FindPlayerByPlayerId(int32_t playerId) const {
    for (Player* panel : Players()) {
        if (panel != nullptr && panel->GetPlayerInfo() != nullptr &&
            panel->GetPlayerInfo()->PlayerId == playerId) {
            return panel;
        }
    }
    return nullptr;
}

Player* InGame::FindPlayerByAccountId(const std::string& accountId) const {
    for (Player* panel : Players()) {
        if (panel == nullptr || !panel->HasData()) {
            continue;
        }
        const PlayerInfo& info = *panel->GetPlayerInfo();
        // A bot is found by the id of its made-up account, the one other players see, and an NPC
        // without such an account by its AccountId. The dereference above relies on HasData being
        // false for a panel with no record.
        const std::string& id =
            info.IsNPC && info.FakeAccount ? info.FakeAccount->Id() : info.AccountId;
        if (id == accountId) {
            return panel;
        }
    }
    return nullptr;
}

void InGame::SendSytemMessage(int32_t playerId, const std::string& text) {
    if (InGameChat* chat = _ingameChat.Get()) {
        chat->SendSytemMessage(playerId, text);
    }
}

// Translates a player id into the index of the seat that player has now, read from the seat and
// not from the player record. The result is -1 when no panel's seat has the id, and the card
// manager's callback gives the same -1 once the scene is gone.
int32_t InGame::GroupOf(int32_t playerId) const {
    for (size_t i = 0; i < _players.size(); ++i) {
        const Player* panel = _players[i].Get();
        const Seat* seat = panel != nullptr ? panel->GetSeat() : nullptr;
        if (seat != nullptr && seat->PlayerId() == playerId) {
            return seat->Index();
        }
    }
    return -1;
}

void InGame::OnCreate() {
    BaseSceneView::OnCreate();
    Current() = this;
}

void InGame::OnInit() {
    BaseSceneView::OnInit();
    ConnectCardManager();
}

void InGame::OnFirstFrame() {
    BaseSceneView::OnFirstFrame();
    if (PopupController* popups = PopupController::Instance()) {
        popups->HideAnyPopup();
    }
    KRVO_GameSound::Play(KRVL_GameSoundId::InGameBackground, 0, true);
}

void InGame::ConnectCardManager() {
    const engine::Ref<InGame> self(this);
    // This callback belongs to the CardSprite class and not to one object, so it captures no
    // scene. It asks for the variant on every call, so a change of variant needs no new
    // connection; without a variant the id is empty.
    CardSprite::GameVariantId = [] {
        const VariantConfig* variant = TableManager::Instance().GameVariant();
        return variant != nullptr ? variant->id : std::string();
    };
    if (CardManager* cards = _cards.Get()) {
        // The callbacks hold a Ref and look the scene up at each call, because the card manager
        // keeps them and may call after the scene is gone.
        cards->GroupOfPlayer = [self](int32_t playerId) {
            const InGame* scene = self.Get();
            return scene != nullptr ? scene->GroupOf(playerId) : -1;
        };
        cards->ShowHandTypeCardEffect = [self](HandCardType kind, int32_t count,
                                               engine::Vector3 world) {
            if (InGame* scene = self.Get()) {
                if (EffectManager* effects = scene->_effects.Get()) {
                    effects->ShowHandTypeCardEffect(kind, count, world);
                }
            }
        };
        cards->SetSpectator(TableManager::Instance().IsSpectator);
    }
    if (ResultChipMananger* chips = _resultChips.Get()) {
        // Shared by the two callbacks below. Nobody seated under the id gives nullopt; otherwise
        // the chip place is the panel's anchor, or the panel's own position when it has no anchor.
        // The player place is always the panel's position.
        const auto place = [self](int32_t playerId,
                                  bool chipPlace) -> std::optional<engine::Vector3> {
            const InGame* scene = self.Get();
            const Player* panel =
                scene != nullptr ? scene->FindPlayerByPlayerId(playerId) : nullptr;
            if (panel == nullptr || !panel->HasData()) {
                return std::nullopt;
            }
            const engine::RectTransform* anchor = chipPlace ? panel->ChipResultPlace() : nullptr;
            return anchor != nullptr ? anchor->Position()
                                     : panel->Object().GetTransform().Position();
        };
        chips->ChipResultPlaceOf = [place](int32_t playerId) {
            return place(playerId, true);
        };
        chips->PlayerPlaceOf = [place](int32_t playerId) {
            return place(playerId, false);
        };
    }
}

void InGame::OnAddEvent() {
    BaseSceneView::OnAddEvent();
    GameManager& game = GameManager::Instance();
    TableManager& table = TableManager::Instance();
    const engine::Ref<InGame> self(this);
    // Wraps an action so that it runs only while the scene exists, then passes it the scene and
    // the event's arguments. The actions can therefore use the scene reference without a check,
    // but still have to test each view.
    const auto with = [self](auto action) {
        return [self, action](const auto&... args) {
            if (InGame* scene = self.Get()) {
                action(*scene, args...);
            }
        };
    };
    _subscriptions.Add(
        game.RoundStartHandler.Subscribe(with([](InGame& s, const RoundStartMessage&) {
            WaitingPopup::HidePopup();
            // A play left over from the last round must not be counted in this one. The round end
            // normally empties it first; this covers a round that starts without that event.
            s._pendingPlay.reset();
            if (EffectManager* effects = s._effects.Get()) {
                effects->RoundStart();
            }
        })));
    _subscriptions.Add(game.DealCardHandler.Subscribe(with([](InGame& s, const DealCardMessage& m) {
        if (CardManager* cards = s._cards.Get()) {
            // ConnectCardManager passed this flag on once, but it can change while the scene
            // lives. It is therefore passed on again at each deal, snapshot and seat sort, and
            // before the cards, so that they are not laid out by an old value.
            cards->SetSpectator(TableManager::Instance().IsSpectator);
            cards->DealCards(m.DealPlayerId, m.AvailablePlayerIds, m.Cards);
        }
    })));
    _subscriptions.Add(game.PlayerActiveHandler.Subscribe(
        with([](InGame& s, const PlayerActiveMessage& m) { s.OnTurn(m); })));
    _subscriptions.Add(game.PlayerActionHandler.Subscribe(
        with([](InGame& s, const PlayerActionMessage& m) { s.OnPlay(m); })));
    _subscriptions.Add(
        game.BackPlayerActionHandler.Subscribe(with([](InGame& s, const PlayerActionMessage& m) {
            // The server did not take the own play: it never counts.
            s._pendingPlay.reset();
            if (CardManager* cards = s._cards.Get()) {
                cards->BackPlayerAction(m.IsTake(), m.Cards.value_or(std::vector<std::string>{}));
            }
        })));
    _subscriptions.Add(game.RoundEndHandler.Subscribe(
        with([](InGame& s, const RoundEndMessage& m) { s.OnRoundEnd(m); })));
    _subscriptions.Add(game.ShowResultHandler.Subscribe(
        with([](InGame& s, const ShowResultChipMessage& m) { s.OnShowResult(m); })));
    _subscriptions.Add(
        game.ResultChipHandler.Subscribe(with([](InGame& s, const ResultChipEventData& d) {
            if (ResultChipMananger* chips = s._resultChips.Get()) {
                chips->ResultChip(d.FromPlayerId, d.ToPlayerId, d.Chip);
            }
        })));
    _subscriptions.Add(game.SnapshotHandler.Subscribe(with([](InGame& s, const SnapshotMessage& m) {
        if (CardManager* cards = s._cards.Get()) {
            cards->SetSpectator(TableManager::Instance().IsSpectator);
            cards->Snapshot(m.NumberCards, m.Cards, m.LastHandCard, m.LastHandCardType,
                            m.ActionPlayer);
        }
    })));
    _subscriptions.Add(game.WaitingNextRoundHandler.Subscribe([self] {
        if (InGame* scene = self.Get()) {
            if (CardManager* cards = scene->_cards.Get()) {
                cards->WaitingNextRound();
            }
        }
    }));
    _subscriptions.Add(game.GameEndHandler.Subscribe([self] {
        if (InGame* scene = self.Get()) {
            if (EffectManager* effects = scene->_effects.Get()) {
                effects->GameEnd();
            }
        }
    }));
    _subscriptions.Add(table.WaitPlayerHandler.Subscribe([] { WaitingPopup::ShowPopup(); }));
    _subscriptions.Add(table.SortPlayerHandler.Subscribe([self](int32_t) {
        if (InGame* scene = self.Get()) {
            if (CardManager* cards = scene->_cards.Get()) {
                cards->SetSpectator(TableManager::Instance().IsSpectator);
            }
        }
    }));
    _subscriptions.Add(table.InactiveHandler.Subscribe([](const InactiveMessage& m) {
        // Only a count of exactly 1 warns; at 2 or 3 the popup does not come up again.
        if (m.NumberInactive == 1 && SharedLinks().message) {
            SharedLinks().message(LanguageManager::Get("MESSAGE_POPUP_TITLE_MESSAGE"),
                                  LanguageManager::Get("MESSAGE_POPUP_CONTENT_INACTIVE"));
        }
    }));
    _subscriptions.Add(
        AccountManager::Instance().UpdateMyAccountHandler.Subscribe([](const Account& account) {
            // The seated record has its own chip figure, so an account update is carried over to
            // it. Without an own record there is nothing to update.
            if (PlayerInfo* mine = GameManager::Instance().MyPlayer()) {
                mine->UpdateChip(account.chip);
            }
        }));
}

void InGame::OnTurn(const PlayerActiveMessage& message) {
    // A turn follows the server's answer to the last play: an own play still shown is confirmed.
    CountPendingPlay();
    GameManager& game = GameManager::Instance();
    if (CardManager* cards = _cards.Get()) {
        cards->PlayerActive(game.IsNewTurn(), game.IsMyTurn(), message.HasThreeSpade);
    }
    if (game.IsMyTurn()) {
        KRVO_GameSound::Play(KRVL_GameSoundId::MyTurn, 0.5f);
    }
}

// Shows the play or pass, then sorts out what counts for the statistics. A pass and another
// player's play end early. An own play equal to the local echo waits, because the server may still
// send it back; any other own play counts at once. An echoed four of a kind is thus added once at
// the next turn, or not at all if it comes back first.
void InGame::OnPlay(const PlayerActionMessage& message) {
    GameManager& game = GameManager::Instance();
    const bool mine = game.MyPlayer() != nullptr && !TableManager::Instance().IsSpectator &&
                      message.ActionPlayerId == game.MyPlayerId();
    if (CardManager* cards = _cards.Get()) {
        cards->PlayerAction(message.ActionPlayerId, message.IsTake(), message.TypeHand,
                            message.Cards.value_or(std::vector<std::string>{}), mine);
    }
    if (!message.IsTake()) {
        KRVO_GameSound::Play(KRVL_GameSoundId::Pass);
        return;
    }
    if (!mine) {
        return;
    }
    const auto& echo = game.InstantlyActionMessage();
    if (echo && GameManager::EqualActionMessage(*echo, message)) {
        _pendingPlay = message.TypeHand;
        return;
    }
    // The server's own play of ours (not the echo): confirmed as it arrives.
    CountPlay(message.TypeHand);
}

// OnRoundEnd and OnShowResult read the own player id only after this check has passed, so keep it
// ahead of any new use of the id there.
bool InGame::CountsStatistics() {
    return !TableManager::Instance().IsSpectator && GameManager::Instance().MyPlayer() != nullptr;
}

void InGame::CountPendingPlay() {
    if (_pendingPlay) {
        const HandCardType kind = *_pendingPlay;
        // Emptied before counting, so that one play is added at most once even if the count raises
        // an event that leads back here.
        _pendingPlay.reset();
        CountPlay(kind);
    }
}

void InGame::CountPlay(HandCardType kind) {
    if (!CountsStatistics()) {
        return;
    }
    // Only pair runs and fours of a kind have a counter; every other kind leaves the account
    // unchanged.
    if (kind == HandCardType::CombStraight) {
        AccountManager::Instance().AddCombStraight(1);
    } else if (kind == HandCardType::FourOfAKind) {
        AccountManager::Instance().AddFourOfKind(1);
    }
}

void InGame::OnRoundEnd(const RoundEndMessage& message) {
    // No turn follows the last play of a round, so an own play still waiting is confirmed here.
    CountPendingPlay();
    GameManager& game = GameManager::Instance();
    if (CardManager* cards = _cards.Get()) {
        std::vector<CardManager::HandReveal> reveals;
        for (const PlayerCardMessage& seat : message.PlayerCards) {
            reveals.push_back({seat.PlayerId, seat.Cards, seat.DeathCards});
        }
        cards->RoundEnd(reveals);
    }
    if (EffectManager* effects = _effects.Get()) {
        effects->RoundEnd();
    }
    if (ResultChipMananger* chips = _resultChips.Get()) {
        chips->ShowChipChanges(message.ChipChanges);
    }
    // The hands, effects and chip changes above are shown to spectators too. The statistics, the
    // win or lose sound and the piggy bank below are only for a player with a seat.
    if (!CountsStatistics()) {
        return;
    }
    const int32_t me = game.MyPlayerId();
    AccountManager& account = AccountManager::Instance();
    for (size_t i = 0; i < message.Results.size(); ++i) {
        if (message.Results[i] != ResultType::WhiteWin) {
            // Applies to each result other than a white win, and only if the own player made the
            // round's last play that was not a pass. Two such hands with 1 and 2 pigs among their
            // dead cards lead to two calls, with 1 and 2.
            if (i < message.PlayerCards.size() && !message.PlayerCards[i].DeathCards.empty() &&
                game.LastTakeActionPlayerId() == me) {
                account.AddKeepPig(GameManager::CountPigOnCards(message.PlayerCards[i].DeathCards));
            }
        } else if (static_cast<int32_t>(i) == me) {
            account.AddWhiteWin(1);
        }
    }
    // The own id serves as the index into the results and the chip changes. A negative id turns
    // into a huge unsigned value, so -1 fails both range checks: the result is then None and the
    // piggy bank is left alone.
    const auto myIndex = static_cast<size_t>(me);
    const ResultType mine =
        myIndex < message.Results.size() ? message.Results[myIndex] : ResultType::None;
    KRVO_GameSound::Play(mine == ResultType::Win || mine == ResultType::WhiteWin
                             ? KRVL_GameSoundId::Win
                             : KRVL_GameSoundId::Lose);
    if (myIndex < message.ChipChanges.size() && SharedLinks().addSaveMoney) {
        SharedLinks().addSaveMoney(message.ChipChanges[myIndex]);
    }
}

void InGame::OnShowResult(const ShowResultChipMessage& message) {
    if (ResultChipMananger* chips = _resultChips.Get()) {
        chips->ShowChipChanges(message.ChipChanges);
    }
    if (!CountsStatistics()) {
        return;
    }
    // The index of the first positive change is taken as the id of the player who gained. With
    // changes 0, -20, 20, 0 that is player 2, so the pigs in the message are counted only if the
    // own id is 2.
    const auto first = std::find_if(message.ChipChanges.begin(), message.ChipChanges.end(),
                                    [](int64_t change) { return change > 0; });
    if (first != message.ChipChanges.end() &&
        first - message.ChipChanges.begin() == GameManager::Instance().MyPlayerId()) {
        AccountManager::Instance().AddChopPig(GameManager::CountPigOnCards(message.Cards));
    }
}

void InGame::OnDestroy() {
    // A new scene may register before the old one is destroyed; the old one must then leave the
    // newer entry in place.
    if (Current().Get() == this) {
        Current() = nullptr;
    }
    BaseSceneView::OnDestroy();
}

}  // namespace krvo
