/*
 * Fills the player's part of the screen once at init, then picks a starting tier and leaves the
 * pager to LoadContent. _levelIndex is the shared state: the paging methods move it within the
 * tier list and call LoadContent, which redraws everything that depends on the shown tier. A claim
 * is answered later through a callback, which touches the screen only if the same tier is still
 * shown.
 */
#include "ui/boxes/LevelView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "backend/LevelService.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Text.h"

namespace krvo {
namespace {

// Returns a reference, not a copy; the static empty list gives it something lasting to refer to
// when there is no configuration.
const std::vector<LevelConfig::Level>& Tiers() {
    static const std::vector<LevelConfig::Level> none;
    const auto& config = ConfigManager::Instance().LevelConfig();
    return config ? config->levels : none;
}

int32_t PlayerLevel() {
    return AccountManager::Instance().MyAccount.experience.level;
}

// level_max is the level at which the tier counts as reached: with a level_max of 10, level 10
// reaches it and level 9 does not.
bool Reached(const LevelConfig::Level& tier) {
    return PlayerLevel() >= tier.level_max;
}

bool Claimable(const LevelConfig::Level& tier) {
    return Reached(tier) && !LevelService::Instance().HasClaimed(tier.id);
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* alive = object.Get()) {
        alive->SetActive(active);
    }
}

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (engine::Button* alive = button.Get()) {
        alive->Object().SetActive(active);
    }
}

}  // namespace

// Has to run before OnInit and OnAddEvent, which read the parts when they run: a button set
// afterwards would get no click handler from here.
void LevelView::SetParts(const Parts& parts) {
    _nameText = parts.nameText;
    _levelBox = parts.levelBox;
    _avatarBox = parts.avatarBox;
    _levelContentBox = parts.levelContentBox;
    _experienceBox = parts.experienceBox;
    _currentLevelNameText = parts.currentLevelNameText;
    _levelText = parts.levelText;
    _previousBadge = parts.previousBadge;
    _nextBadge = parts.nextBadge;
    _listPackageBox = parts.listPackageBox;
    _claimedObject = parts.claimedObject;
    _notEnoughLevelObject = parts.notEnoughLevelObject;
    _previousButton = parts.previousButton;
    _nextButton = parts.nextButton;
    _claimButton = parts.claimButton;
}

// Keeps the claimed mark hidden until LoadContent knows the state of the shown tier.
void LevelView::OnConfigure() {
    SetActive(_claimedObject, false);
}

void LevelView::OnInit() {
    BaseComponent::OnInit();
    const Account& account = AccountManager::Instance().MyAccount;
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(account.name);
    }
    if (LevelBox* level = _levelBox.Get()) {
        level->UpdateData(account.experience.level);
    }
    if (AvatarBox* avatar = _avatarBox.Get()) {
        avatar->UpdateData(account);
    }
    if (LevelContentBox* content = _levelContentBox.Get()) {
        content->SetLevel(account.experience.level);
    }
    if (ExperienceBox* experience = _experienceBox.Get()) {
        experience->SetData(account.experience);
    }

    const std::vector<LevelConfig::Level>& tiers = Tiers();
    // Opens on the first tier that is claimable or not yet reached, else on the last one. With
    // tiers at 10, 20 and 30 and a player at level 25, an unclaimed second tier gives index 1;
    // once the first two are claimed, the third is not reached and gives index 2.
    _levelIndex = tiers.empty() ? 0 : static_cast<int32_t>(tiers.size()) - 1;
    for (size_t index = 0; index < tiers.size(); ++index) {
        if (!Reached(tiers[index]) || Claimable(tiers[index])) {
            _levelIndex = static_cast<int32_t>(index);
            break;
        }
    }
    LoadContent();
}

void LevelView::OnAddEvent() {
    BaseComponent::OnAddEvent();
    if (engine::Button* button = _previousButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnPrevious(); }));
    }
    if (engine::Button* button = _nextButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnNext(); }));
    }
    if (engine::Button* button = _claimButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClaim(); }));
    }
}

void LevelView::LoadContent() {
    const std::vector<LevelConfig::Level>& tiers = Tiers();
    if (tiers.empty()) {
        // Nothing configured: nothing to page through or claim.
        SetActive(_claimButton, false);
        SetActive(_claimedObject, false);
        for (const engine::Ref<engine::Button>& button : {_previousButton, _nextButton}) {
            if (engine::Button* alive = button.Get()) {
                alive->SetInteractable(false);
            }
        }
        return;
    }
    const int32_t last = static_cast<int32_t>(tiers.size()) - 1;
    // The list is fetched anew on each call, so the index is brought back into range before it is
    // used.
    _levelIndex = std::clamp(_levelIndex, 0, last);
    const LevelConfig::Level& tier = tiers[static_cast<size_t>(_levelIndex)];

    bool claimBefore = false;
    bool claimAfter = false;
    // The badges point to claims on other pages, so the shown tier is left out. With tiers 0 and 2
    // claimable and tier 1 shown, both badges get 1.
    for (int32_t index = 0; index <= last; ++index) {
        if (index != _levelIndex && Claimable(tiers[static_cast<size_t>(index)])) {
            (index < _levelIndex ? claimBefore : claimAfter) = true;
        }
    }
    if (MessageBox* badge = _previousBadge.Get()) {
        badge->UpdateData(claimBefore ? 1 : 0);
    }
    if (MessageBox* badge = _nextBadge.Get()) {
        badge->UpdateData(claimAfter ? 1 : 0);
    }

    if (engine::Text* name = _currentLevelNameText.Get()) {
        name->SetText(tier.name);
    }
    if (engine::Text* level = _levelText.Get()) {
        level->SetText(engine::text::ReplaceAll(LanguageManager::Get("PROFILE_POPUP_LEVEL"),
                                                "[LEVEL]", std::to_string(tier.level_max)));
    }
    if (ListPackageBox* rewards = _listPackageBox.Get()) {
        rewards->SetData(tier.packages);
    }

    // Claimed and reached are tested separately: the claimed mark follows the service alone, while
    // the claim button needs a tier that is reached and not claimed.
    const bool claimed = LevelService::Instance().HasClaimed(tier.id);
    SetActive(_claimedObject, claimed);
    if (!Reached(tier)) {
        SetActive(_claimButton, false);
        SetActive(_notEnoughLevelObject, true);
    } else {
        SetActive(_notEnoughLevelObject, false);
        SetActive(_claimButton, !claimed);
    }
    if (engine::Button* next = _nextButton.Get()) {
        next->SetInteractable(_levelIndex < last);
    }
    if (engine::Button* previous = _previousButton.Get()) {
        previous->SetInteractable(_levelIndex > 0);
    }
}

void LevelView::OnPrevious() {
    _levelIndex = std::max(0, _levelIndex - 1);
    LoadContent();
}

void LevelView::OnNext() {
    // The outer max keeps last at 0 for an empty list, where size minus one would be -1.
    const int32_t last = std::max(0, static_cast<int32_t>(Tiers().size()) - 1);
    _levelIndex = std::min(last, _levelIndex + 1);
    LoadContent();
}

void LevelView::OnClaim() {
    const std::vector<LevelConfig::Level>& tiers = Tiers();
    // Also covers the empty list, where index 0 is already out of range. The negative test comes
    // first because the cast would turn a negative index into a huge one.
    if (_levelIndex < 0 || static_cast<size_t>(_levelIndex) >= tiers.size()) {
        return;
    }
    // Copied so that the callback can compare the tier claimed with the tier shown when the answer
    // arrives.
    const int32_t index = _levelIndex;
    LevelService::Instance().Claim(
        tiers[static_cast<size_t>(index)].id,
        [self = engine::Ref<LevelView>(this), index](const std::vector<PackageData>&) {
            LevelView* view = self.Get();
            // The screen may be gone by the time the claim is answered, so the callback holds a
            // Ref and checks it before touching any member.
            if (!view || view->Object().IsDestroyed()) {
                return;
            }
            // The player may have paged on while the claim travelled.
            if (view->_levelIndex != index) {
                return;
            }
            // Only the affected parts change here. A call to LoadContent would rebuild the reward
            // list and destroy the boxes that are to play the effect. The badges ignore the shown
            // tier, so this claim does not alter them.
            if (ListPackageBox* rewards = view->_listPackageBox.Get()) {
                rewards->EffectClaim();
            }
            SetActive(view->_claimedObject, true);
            SetActive(view->_claimButton, false);
        },
        nullptr);
}

}  // namespace krvo
