/*
 * Keeps the home carousel, the selected variant and the background together. A new centre from the
 * snap scroller, or a completed connection, leads to UpdateSelection, which takes the variant from
 * the centred entry and passes it to SetBackground. That method compares looks, not variants, and
 * replaces the live background copy only when the look changes. At start the menu may also centre
 * on a variant handed over by AppControl.
 */
#include "screens/GameMenu.h"

#include "foundation/AppControl.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

void GameMenu::SetParts(ScrollRectSnap* scrollRectSnap, std::vector<GameMenuItem*> gameMenus,
                        GameMenuBackground* baseBackground, GameMenuBackground* baseBackgroundVip) {
    _scrollRectSnap = scrollRectSnap;
    _gameMenus.assign(gameMenus.begin(), gameMenus.end());
    _baseBackground = baseBackground;
    _baseBackgroundVip = baseBackgroundVip;
}

IScrollRectSnapItem* GameMenu::CenterItem() const {
    // The centre is stored as a component reference, which turns null once the entry is gone. This
    // cast goes back across to the item interface, and null stays null.
    return dynamic_cast<IScrollRectSnapItem*>(_centerItem.Get());
}

void GameMenu::OnCreate() {
    BaseView::OnCreate();
    _instance = this;
    for (const auto& ref : {_baseBackground, _baseBackgroundVip})
        if (GameMenuBackground* base = ref.Get())
            base->Object().SetActive(false);
}

void GameMenu::OnInit() {
    BaseView::OnInit();
    if (ScrollRectSnap* snap = _scrollRectSnap.Get(); snap && snap->CenterItem()) {
        _centerItem = dynamic_cast<engine::Component*>(snap->CenterItem());
        UpdateSelection();
    }
    AppControl* control = AppControl::Current();
    // -1 stands for no variant to return to, and also covers a missing AppControl.
    int32_t variantHome = control ? control->TakeVariantHome() : -1;
    if (variantHome == -1) {
        SetBackground(0);
        return;
    }
    // Stays at 0, the first entry, when no entry has the wanted variant.
    int32_t index = 0;
    for (const auto& ref : _gameMenus)
        if (GameMenuItem* item = ref.Get(); item && item->variantId == variantHome) {
            index = CarouselIndexOf(*item);
            break;
        }
    ScrollRectSnap::SetCenterIndex(index);
    SetBackground(variantHome);
}

int32_t GameMenu::CarouselIndexOf(const GameMenuItem& item) const {
    ScrollRectSnap* snap = _scrollRectSnap.Get();
    engine::RectTransform* content = snap ? snap->Content() : nullptr;
    if (!content)
        return 0;
    // The carousel's own numbering: its content's active children that are entries.
    int32_t index = 0;
    for (engine::SceneObject* child : content->Object().Children()) {
        // Skipped children take no number, which keeps the index equal to the scroller's. With an
        // active entry, an inactive one, a spacer and another active entry, the last one gets
        // index 1.
        if (!child->ActiveSelf() || !child->GetComponent<IScrollRectSnapItem>())
            continue;
        if (child == &item.Object())
            return index;
        ++index;
    }
    return 0;
}

int32_t GameMenu::GetVariantId(int32_t index) const {
    for (const auto& ref : _gameMenus)
        if (GameMenuItem* item = ref.Get(); item && CarouselIndexOf(*item) == index)
            return item->variantId;
    return 0;
}

void GameMenu::OnAddEvent() {
    BaseView::OnAddEvent();
    if (ScrollRectSnap* snap = _scrollRectSnap.Get())
        _subscriptions.Add(snap->CenterHandler.Subscribe(
            [this](IScrollRectSnapItem* item) { OnCenterItem(item); }));
    if (AppControl* control = AppControl::Current())
        _subscriptions.Add(control->ConnectHandler.Subscribe([this](ConnectType type) {
            if (type == ConnectType::Connected)
                UpdateSelection();
        }));
}

void GameMenu::OnCenterItem(IScrollRectSnapItem* item) {
    _centerItem = dynamic_cast<engine::Component*>(item);
    UpdateSelection();
}

void GameMenu::UpdateSelection() {
    // Only a table entry changes the selection. Any other centred item leaves the last variant in
    // VariantIdSelected and just brings the normal background.
    if (auto* entry = dynamic_cast<GameMenuItem*>(_centerItem.Get())) {
        VariantIdSelected = entry->variantId;
        SetBackground(VariantIdSelected);
        return;
    }
    SetBackground(0);
}

void GameMenu::SetBackground(int32_t variantId) {
    // Variants 4 and 5 share look 1, so moving from 4 to 5 keeps the present background, while
    // moving from 5 to 3 swaps it for look 0.
    int32_t look = variantId == 4 || variantId == 5 ? 1 : 0;
    if (look == _vipType)
        return;
    // _vipType starts at -1, which equals neither look, so the first call gets past the check
    // above and is recognised here.
    bool first = _vipType == -1;
    _vipType = look;
    if (GameMenuBackground* old = _currentBackground.Get()) {
        old->Hide();
        // The outgoing copy stays for half a second after Hide, while the new one is already
        // placed over it.
        engine::Destroy(old->Object(), OLD_BACKGROUND_SECONDS);
    }
    GameMenuBackground* base = (look == 1 ? _baseBackgroundVip : _baseBackground).Get();
    if (!base || !base->Object().SourceTemplate()) {
        engine::Log::Error("[GameMenu] no background template to copy");
        // The reference would otherwise still lead to the outgoing copy until its delayed
        // destruction.
        _currentBackground.Reset();
        return;
    }
    engine::SceneObject* parent = base->Object().Parent();
    // Copied from the registered template, not from the base object, which OnCreate switched off;
    // the base only supplies the template and the parent.
    engine::SceneObject& copy =
        engine::Instantiate(*base->Object().SourceTemplate(), parent, false);
    engine::Transform& transform = copy.GetTransform();
    transform.SetLocalScale({1, 1, 1});
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalEulerAngles({0, 0, 0});
    copy.SetAsLastSibling();
    auto* background = copy.GetComponent<GameMenuBackground>();
    // Done ahead of SetActive, so the first background is switched on with its effects already
    // disabled; later swaps keep theirs.
    if (background && first)
        background->DisableEffects();
    copy.SetActive(true);
    _currentBackground = background;
}

}  // namespace krvo
