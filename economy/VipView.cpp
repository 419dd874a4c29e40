/*
 * Pages through the configured VIP levels, one entry at a time. _vipLevelIndex picks the entry;
 * LoadVipBonus, reached from OnInit, Next and Previous, copies it into _currentBonusData, fills
 * the widgets and starts a delayed ShowClaimState. That step reveals the content with its locked
 * mark, claimed mark or claim button. A claim sends the id of the current copy and switches to the
 * claimed mark when the reply succeeds.
 */
#include "economy/VipView.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "backend/ConfigManager.h"
#include "foundation/EngineUtils.h"
#include "foundation/LanguageManager.h"
#include "foundation/NumberFormat.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"

namespace krvo {
namespace {

const std::vector<VipConfig::VipBonusData>* Levels() {
    const auto& config = ConfigManager::Instance().VipConfig();
    if (!config || config->vipBonus.empty())
        return nullptr;
    return &config->vipBonus;
}

// Seven significant digits with trailing zeros dropped, so a bonus of 0.125, multiplied by 100 in
// the caller, prints as 12.5.
std::string General(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

}  // namespace

// Stops at the first reward that is open and unclaimed, or at the player's own level. index counts
// the entries below that level, so it matches the position in the list only while the levels
// ascend. With levels 1 to 5, a player at 3 and all rewards claimed, entries 1 and 2 are counted
// and the result is 2, the entry of level 3; if level 2 were unclaimed, it would be 1.
int32_t VipView::FirstPage() {
    const auto* levels = Levels();
    if (levels == nullptr)
        return 0;
    VipService& vip = VipService::Instance();
    int32_t mine = vip.VipData ? vip.VipData->vipLevel : 0;
    int32_t index = 0;
    for (const auto& entry : *levels) {
        if (vip.CanClaim(entry.id) && !vip.HasClaimed(entry.id))
            break;
        if (entry.vipLevel == mine)
            break;
        if (entry.vipLevel < mine)
            ++index;
    }
    // A player above every entry counts the whole list: level 7 over five claimed levels gives 5,
    // cut to the last index, 4.
    return std::min(index, static_cast<int32_t>(levels->size()) - 1);
}

void VipView::OnInit() {
    BaseSceneView::OnInit();
    _vipLevelIndex = FirstPage();
    LoadVipBonus();
}

void VipView::OnAddEvent() {
    BaseSceneView::OnAddEvent();
    if (_parts.nextButton)
        _subscriptions.Add(_parts.nextButton->OnClick.Subscribe([this] { Next(); }));
    if (_parts.prevButton)
        _subscriptions.Add(_parts.prevButton->OnClick.Subscribe([this] { Previous(); }));
    if (_parts.claimButton)
        _subscriptions.Add(_parts.claimButton->OnClick.Subscribe([this] {
            if (!_currentBonusData)
                return;
            // The reply may come after the scene is gone, so the lambda holds a Ref and tests it
            // instead of capturing this.
            engine::Ref<VipView> self(this);
            VipService::Instance().Claim(
                _currentBonusData->id,
                [self](const std::vector<PackageData>&) {
                    VipView* view = self.Get();
                    if (view == nullptr)
                        return;
                    if (view->_parts.listPackageBox)
                        view->_parts.listPackageBox->EffectClaim();
                    Show(view->_parts.claimedObject, true);
                    if (view->_parts.claimButton)
                        view->_parts.claimButton->Object().SetActive(false);
                },
                {});
        }));
}

void VipView::Next() {
    const auto* levels = Levels();
    if (levels == nullptr)
        return;
    // Holds at the last entry: with five levels, index 4 stays 4. The page is loaded again even
    // then, which restarts the reveal.
    _vipLevelIndex = std::min(_vipLevelIndex + 1, static_cast<int32_t>(levels->size()) - 1);
    LoadVipBonus();
}

void VipView::Previous() {
    _vipLevelIndex = std::max(_vipLevelIndex - 1, 0);
    LoadVipBonus();
}

void VipView::LoadVipBonus() {
    // Hidden first so that nothing of the previous page's claim state shows during CONTENT_DELAY;
    // ShowClaimState turns the right parts back on.
    Show(_parts.lockedObject, false);
    Show(_parts.content, false);
    Show(_parts.claimedObject, false);
    if (_parts.claimButton)
        _parts.claimButton->Object().SetActive(false);
    const auto* levels = Levels();
    if (levels == nullptr) {
        engine::Log::Warning("[VIP] no VIP levels in the configuration");
        // With no current entry, a claim click returns early.
        _currentBonusData.reset();
        return;
    }
    // Keeps the subscript below valid even if the list is now shorter than when the index was set.
    _vipLevelIndex = std::clamp(_vipLevelIndex, 0, static_cast<int32_t>(levels->size()) - 1);
    const auto& entry = (*levels)[static_cast<size_t>(_vipLevelIndex)];
    // A copy, so the claim click and the delayed ShowClaimState do not depend on the
    // configuration's list staying in place.
    _currentBonusData = entry;
    if (_parts.vipBox)
        _parts.vipBox->SetData(entry.vipLevel);
    VipService& vip = VipService::Instance();
    int32_t mine = vip.VipData ? vip.VipData->vipLevel : 0;
    // The number of entries stands for the highest level, which relies on levels numbered from 1
    // without gaps. With five entries, a player at level 5 is at the top, and maxObject takes the
    // place of the progress bar.
    bool top = mine >= static_cast<int32_t>(levels->size());
    if (_parts.vipPercentBox) {
        _parts.vipPercentBox->Object().SetActive(!top);
        if (!top && vip.VipData)
            _parts.vipPercentBox->SetData(*vip.VipData);
    }
    Show(_parts.maxObject, top);
    if (_parts.maxText)
        _parts.maxText->SetText(engine::text::ReplaceAll(LanguageManager::Get("vip_view_require"),
                                                         "[VALUE]", NumberFormat::N0(entry.full)));
    // A perk whose bonus is zero adds no line, so the text can end up empty, which also clears the
    // previous page's perks.
    std::string perks;
    if (entry.purchaseBonus > 0)
        perks += engine::text::ReplaceAll(LanguageManager::Get("vip_view_purchase_bonus"),
                                          "[VALUE]", General(entry.purchaseBonus * 100.0f)) +
                 "\n";
    if (entry.dailyBonus > 0)
        perks += engine::text::ReplaceAll(LanguageManager::Get("vip_view_daily_bonus"), "[VALUE]",
                                          General(entry.dailyBonus * 100.0f)) +
                 "\n";
    if (entry.vipSuport)
        perks += LanguageManager::Get("vip_view_suport") + "\n";
    if (_parts.contentText)
        _parts.contentText->SetText(perks);
    if (_parts.listPackageBox) {
        std::vector<PackageData> shown;
        // Packages of other types are left out of the display only; the claim sends just the
        // entry's id.
        for (const PackageData& p : entry.packages)
            if (p.type == "CHIP" || p.type == "GEM" || p.type == "BORDER")
                shown.push_back(p);
        _parts.listPackageBox->SetData(shown);
    }
    if (_parts.prevButton)
        _parts.prevButton->SetInteractable(_vipLevelIndex > 0);
    if (_parts.nextButton)
        _parts.nextButton->SetInteractable(_vipLevelIndex <
                                           static_cast<int32_t>(levels->size()) - 1);
    // Cancels the previous page's pending reveal; with quick paging it would otherwise uncover
    // this page before its own 0.3 seconds were over.
    StopRoutine(_contentRoutine);
    _contentRoutine = EngineUtils::RunDelay(
        *this, [this] { ShowClaimState(); }, CONTENT_DELAY);
}

void VipView::ShowClaimState() {
    Show(_parts.content, true);
    if (!_currentBonusData)
        return;
    VipService& vip = VipService::Instance();
    // Also false while no VIP record is loaded, so the page then shows as locked.
    if (!vip.CanClaim(_currentBonusData->id)) {
        Show(_parts.lockedObject, true);
        return;
    }
    bool claimed = vip.HasClaimed(_currentBonusData->id);
    Show(_parts.claimedObject, claimed);
    if (_parts.claimButton)
        _parts.claimButton->Object().SetActive(!claimed);
}

}  // namespace krvo
