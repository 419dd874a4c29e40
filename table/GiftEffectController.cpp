/*
 * Shows the gifts players send each other and tracks one current effect per seat in giftEffects. A
 * received gift flies from the sender's panel to the receiver's gift place. When the table's
 * players are set up, the gifts already held are requested and put in place without a flight, and
 * a leaving player's gift is removed. These paths find their index through SlotOf and clear the
 * slot with Remove. Event callbacks hold a Ref, so they do nothing once the controller is gone.
 */
#include "table/GiftEffectController.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "table/GiftEffect.h"
#include "table/InGame.h"
#include "table/Player.h"
#include "table/Seat.h"
#include "table/TableManager.h"

namespace krvo {

namespace {

// Returned by reference so that OnCreate and OnDestroy can write the one shared entry.
engine::Ref<GiftEffectController>& Current() {
    static engine::Ref<GiftEffectController> current;
    return current;
}

// The seat index of a panel, or -1.
int32_t SlotOf(const Player* panel) {
    const Seat* seat = panel != nullptr ? panel->GetSeat() : nullptr;
    // The range check makes the result usable as an index: seats 0 to 3 pass through, while a
    // missing panel, a missing seat or an index of 4 gives -1.
    return seat != nullptr && seat->Index() >= 0 && seat->Index() < 4 ? seat->Index() : -1;
}

}  // namespace

GiftEffectController* GiftEffectController::Instance() {
    return Current().Get();
}

GiftEffect* GiftEffectController::SpawnGift(const std::string& giftId,
                                            engine::SceneObject& parent) {
    // The id becomes part of a resource path, so its name is checked before the two are joined.
    if (!engine::Resources::IsSafeName(giftId)) {
        engine::Log::Warning("[Gift] refused the gift id " + giftId);
        return nullptr;
    }
    const auto source = engine::Resources::Load(RESOURCE_FOLDER + giftId);
    if (!source) {
        engine::Log::Warning("[Gift] no gift object for " + giftId);
        return nullptr;
    }
    engine::SceneObject& made = engine::Instantiate(*source, &parent);
    auto* gift = made.GetComponent<GiftEffect>();
    if (gift == nullptr) {
        // An object without a GiftEffect could not be tracked or disposed of here, so it is
        // destroyed instead of staying under the parent.
        engine::Destroy(made);
        return nullptr;
    }
    made.GetTransform().SetLocalScale({1, 1, 1});
    return gift;
}

void GiftEffectController::OnCreate() {
    BaseView::OnCreate();
    Current() = this;
}

void GiftEffectController::OnDestroy() {
    // Clears the entry only if it is still this controller's; another one created in the meantime
    // stays registered.
    if (Current().Get() == this) {
        Current() = nullptr;
    }
    BaseView::OnDestroy();
}

void GiftEffectController::OnAddEvent() {
    BaseView::OnAddEvent();
    const engine::Ref<GiftEffectController> self(this);
    _subscriptions.Add(GiftManager::Instance().ReceiveGiftHandler.Subscribe(
        [self](const GiftManager::ReceiveGiftMessage& m) {
            if (GiftEffectController* c = self.Get()) {
                c->OnReceiveGift(m);
            }
        }));
    TableManager& table = TableManager::Instance();
    _subscriptions.Add(table.InitPlayerHandler.Subscribe([self] {
        if (GiftEffectController* c = self.Get()) {
            c->OnInitPlayer();
        }
    }));
    _subscriptions.Add(table.PlayerLeaveHandler.Subscribe([self](const PlayerLeaveMessage& m) {
        if (GiftEffectController* c = self.Get()) {
            c->OnPlayerLeave(m);
        }
    }));
}

// The slot must come from a successful SlotOf. It is emptied at once, while the old gift still
// takes its time to shrink, so a new gift can use the slot immediately.
void GiftEffectController::Remove(size_t slot) {
    if (GiftEffect* gift = giftEffects[slot].Get()) {
        gift->Dispose();
    }
    giftEffects[slot] = nullptr;
}

void GiftEffectController::OnReceiveGift(const GiftManager::ReceiveGiftMessage& message) {
    const InGame* scene = InGame::Instance();
    if (scene == nullptr) {
        return;
    }
    const Player* from = scene->FindPlayerByAccountId(message.fromId);
    const Player* to = scene->FindPlayerByAccountId(message.toId);
    const int32_t slot = SlotOf(to);
    // A null receiver already gives slot -1, and the test order then keeps it from being
    // dereferenced.
    if (from == nullptr || slot < 0 || to->GiftPlace() == nullptr) {
        return;
    }
    const auto index = static_cast<size_t>(slot);
    // The old gift goes before the new one is made, so if spawning fails the seat is left without
    // a gift.
    Remove(index);
    GiftEffect* gift = SpawnGift(message.giftId, Object());
    if (gift == nullptr) {
        return;
    }
    // Show flies from the current position, so the gift has to be moved to the sender first.
    gift->GetTransform().SetPosition(from->Object().GetTransform().Position());
    gift->Show(*to->GiftPlace());
    giftEffects[index] = gift;
}

void GiftEffectController::OnInitPlayer() {
    const engine::Ref<GiftEffectController> self(this);
    GiftManager::Instance().GetAll(TableManager::Instance().GetAllPlayerOnGame(),
                                   [self](const std::vector<GiftManager::InGameGiftData>& gifts) {
                                       // The scene may be gone by the time the answer comes.
                                       if (GiftEffectController* c = self.Get()) {
                                           c->ShowCurrent(gifts);
                                       }
                                   },
                                   {});
}

void GiftEffectController::ShowCurrent(const std::vector<GiftManager::InGameGiftData>& gifts) {
    const InGame* scene = InGame::Instance();
    if (scene == nullptr) {
        return;
    }
    for (const auto& held : gifts) {
        // An entry with an empty gift id is skipped before Remove, so it leaves whatever the seat
        // shows untouched.
        const Player* panel = held.giftId.empty() ? nullptr : scene->FindPlayerByAccountId(held.id);
        const int32_t slot = SlotOf(panel);
        if (slot < 0 || panel->GiftPlace() == nullptr) {
            continue;
        }
        const auto index = static_cast<size_t>(slot);
        Remove(index);
        // Made directly under the gift place, unlike a flying gift, which starts under the
        // controller's object.
        if (GiftEffect* gift = SpawnGift(held.giftId, panel->GiftPlace()->Object())) {
            gift->ShowInstantly(*panel->GiftPlace());
            giftEffects[index] = gift;
        }
    }
}

void GiftEffectController::OnPlayerLeave(const PlayerLeaveMessage& message) {
    const InGame* scene = InGame::Instance();
    if (scene == nullptr) {
        return;
    }
    for (const Player* panel : scene->Players()) {
        const Seat* seat = panel != nullptr ? panel->GetSeat() : nullptr;
        // The slot is tested before the cast below, since -1 as a size_t would become a huge
        // index.
        if (seat != nullptr && seat->PlayerId() == message.PlayerId && SlotOf(panel) >= 0) {
            Remove(static_cast<size_t>(SlotOf(panel)));
        }
    }
}

}  // namespace krvo
