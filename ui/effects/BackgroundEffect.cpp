/*
 * Items circulate between the pool and the live list. AddItem pulls one, places it and activates
 * it, and its OnEnable then draws fresh random values; OnFrame moves it, and RemoveItemsOutside
 * pushes it back once its rectangle has left the area. OnFirstFrame has to measure the area and
 * set up the pool before the first AddItem, then hands over to two endless routines. Entries of
 * the live list can go null, so they are checked before use.
 */
#include "ui/effects/BackgroundEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

namespace {

constexpr float AREA_DEPTH = 10.0f;

struct Box {
    engine::Vector3 min;
    engine::Vector3 max;
};

// Touching faces count as meeting, so a box of zero depth can still intersect.
bool Intersects(const Box& a, const Box& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y &&
           a.min.z <= b.max.z && a.max.z >= b.min.z;
}

}  // namespace

void BackgroundEffectItem::OnFirstFrame() {
    // Resets the item's own scale; the random size from OnEnable goes to the root image's
    // transform.
    GetTransform().SetLocalScale({1, 1, 1});
}

void BackgroundEffectItem::OnEnable() {
    _velocity = {engine::Random::Range(-0.01f, 0.01f), engine::Random::Range(_minSpeed, _maxSpeed)};
    _rotate = engine::Random::Range(MIN_ROTATE, MAX_ROTATE);
    const float s = engine::Random::Range(MIN_SCALE, MAX_SCALE);
    if (engine::Image* root = _rootObject.Get()) {
        root->GetTransform().SetLocalScale({s, s, 1});
        if (!_sprites.empty()) {
            // The integer range has to leave out its upper bound here, since size() is not a valid
            // index.
            root->SetSprite(_sprites[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int32_t>(_sprites.size())))]);
        }
    }
}

void BackgroundEffectItem::OnFrame() {
    engine::Transform& transform = GetTransform();
    // The step is per frame with no time factor: a rise of 0.1 gives 6 units a second at 60
    // frames, and half that at 30.
    transform.SetLocalPosition(transform.LocalPosition() + _velocity.ToVector3());
    if (engine::Image* root = _rootObject.Get()) {
        engine::Transform& spun = root->GetTransform();
        engine::Vector3 angles = spun.LocalEulerAngles();
        angles.z += _rotate;
        spun.SetLocalEulerAngles(angles);
    }
}

std::vector<BackgroundEffectItem*> BackgroundEffect::Items() const {
    std::vector<BackgroundEffectItem*> items;
    for (const engine::Ref<BackgroundEffectItem>& item : _items) {
        if (BackgroundEffectItem* live = item.Get()) {
            items.push_back(live);
        }
    }
    return items;
}

void BackgroundEffect::OnFirstFrame() {
    auto* area = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (area != nullptr) {
        // Half sizes, because AddItem places items around the origin. An 800 by 600 area gives x
        // from -400 to 400 and a start y of -300.
        _width = area->Width() / 2;
        _height = area->Height() / 2;
    }
    // Without a base item there is nothing to pool, so neither routine starts.
    BackgroundEffectItem* base = _baseBackgroundEffectItem.Get();
    if (base == nullptr) {
        return;
    }
    _poolHelper.Init(*this, *base);
    AddItem();
    StartRoutine(Adder());
    StartRoutine(Remover());
}

void BackgroundEffect::OnDestroy() {
    _poolHelper.Clear();
}

void BackgroundEffect::AddItem() {
    BackgroundEffectItem* item = _poolHelper.Pull<BackgroundEffectItem>();
    if (item == nullptr) {
        return;
    }
    engine::SceneObject& object = item->Object();
    object.SetParent(&Object(), false);
    object.GetTransform().SetLocalPosition({engine::Random::Range(-_width, _width), -_height, 0});
    // Activated last, so the item is already under its parent and in place when it comes into use.
    object.SetActive(true);
    _items.emplace_back(item);
}

bool BackgroundEffect::IsOutside(const BackgroundEffectItem& item) const {
    const auto* area = dynamic_cast<const engine::RectTransform*>(&GetTransform());
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&item.GetTransform());
    if (area == nullptr || rect == nullptr) {
        // Without rectangles on both sides nothing can be measured, and the item counts as inside
        // and stays live.
        return false;
    }
    // Both boxes in the area's own space, centres flattened to z 0.
    const engine::Rect own = area->GetRect();
    const Box areaBox{{own.x, own.y, -AREA_DEPTH / 2},
                      {own.x + own.width, own.y + own.height, AREA_DEPTH / 2}};
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Both bounds start at a real corner; starting from zero would stretch the box to the origin.
    Box itemBox{area->InverseTransformPoint(corners[0]), area->InverseTransformPoint(corners[0])};
    for (const engine::Vector3& corner : corners) {
        const engine::Vector3 p = area->InverseTransformPoint(corner);
        itemBox.min = {std::min(itemBox.min.x, p.x), std::min(itemBox.min.y, p.y),
                       std::min(itemBox.min.z, p.z)};
        itemBox.max = {std::max(itemBox.max.x, p.x), std::max(itemBox.max.y, p.y),
                       std::max(itemBox.max.z, p.z)};
    }
    // The item's depth is centred on 0, as the area's is, so the z test passes and only x and y
    // decide. Corners from z 3 to 7 become -2 to 2.
    const float depth = (itemBox.max.z - itemBox.min.z) / 2;
    itemBox.min.z = -depth;
    itemBox.max.z = depth;
    return !Intersects(areaBox, itemBox);
}

void BackgroundEffect::RemoveItemsOutside() {
    // Runs from the back, so an erase shifts only entries already visited. The test comes before
    // the decrement, which keeps the unsigned index from wrapping when the list is empty.
    for (size_t i = _items.size(); i-- > 0;) {
        BackgroundEffectItem* item = _items[i].Get();
        if (item == nullptr) {
            _items.erase(_items.begin() + static_cast<long>(i));
        } else if (IsOutside(*item)) {
            _poolHelper.Push(*item);
            _items.erase(_items.begin() + static_cast<long>(i));
        }
    }
}

engine::Routine BackgroundEffect::Adder() {
    while (true) {
        co_await engine::Wait::Seconds(STEP_SECONDS);
        co_await engine::Wait::EndOfFrame();
        AddItem();
    }
}

engine::Routine BackgroundEffect::Remover() {
    while (true) {
        co_await engine::Wait::Seconds(STEP_SECONDS);
        co_await engine::Wait::EndOfFrame();
        RemoveItemsOutside();
    }
}

}  // namespace krvo
