/*
 * Plays an ad network inside the process. Each ad object registers itself in a shared Network
 * record when built and removes itself when destroyed; the record also holds the counters, the
 * waiting load answers and the reward script that LocalAds reads and sets. A load passes through
 * the record and comes back as a callback that sets the ad's loaded flag and then raises its
 * event. Callbacks can run after their ad is gone, so each is tied to a flag the ad owns. A banner
 * is drawn by a separate scene component that polls the banner's state.
 */
#include "platform/services/Ads.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>

#include "platform/engine/Color.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace platform {

namespace {

constexpr const char* NO_FILL = "no fill";
constexpr engine::Color BANNER_COLOUR{0.93f, 0.93f, 0.88f, 1.0f};
constexpr engine::Color BANNER_EDGE_COLOUR{0.35f, 0.38f, 0.45f, 1.0f};

// The enumerator's value is the slot in Network::loads: Banner 0, Interstitial 1, Rewarded 2.
// Another kind needs a longer array.
size_t Index(AdKind kind) {
    return static_cast<size_t>(kind);
}

// What the network keeps of a banner for its drawing and for the tests.
struct BannerState {
    bool loaded = false;
    bool shown = false;
    int32_t position = AD_POSITION_BOTTOM;
};

}  // namespace

struct LocalAds::Network {
    // One entry per living ad object, in order of creation. The pointers own nothing; they stay
    // valid because each ad's destructor calls Forget before its members are freed.
    struct Live {
        AdKind kind;
        std::string adUnitId;
        const void* ad;
        IRewardedAd* rewarded = nullptr;
        const BannerState* banner = nullptr;
    };

    std::vector<Live> live;
    bool hold = false;
    std::deque<std::function<void(bool)>> held;
    std::deque<bool> script;
    size_t initializations = 0;
    size_t loads[3] = {0, 0, 0};
    size_t interstitialsShown = 0;
    size_t rewardedShown = 0;

    void Load(AdKind kind, std::function<void(bool)> answer) {
        // Counted before the hold is looked at, so waiting requests are included in LoadRequests.
        ++loads[Index(kind)];
        if (hold) {
            held.push_back(std::move(answer));
            return;
        }
        engine::MainThread::Post([answer = std::move(answer)] { answer(true); });
    }

    // Takes one scripted outcome per video played. With false, true queued, the first video earns
    // nothing, the second earns, and so does every later one until more is scripted.
    bool NextEarned() {
        if (script.empty()) {
            return true;
        }
        const bool earned = script.front();
        script.pop_front();
        return earned;
    }

    void Forget(const void* ad) {
        std::erase_if(live, [ad](const Live& entry) { return entry.ad == ad; });
    }
};

namespace {

// Runs fn only while the ad that made it lives: the network's answers come on later frames.
template <class Fn>
auto WhileAlive(const std::shared_ptr<bool>& alive, Fn fn) {
    // The flag is held weakly on purpose: a strong copy in a queued callback would keep it from
    // expiring, and fn would then run on a destroyed ad. Only the flag's lifetime counts here, not
    // its value.
    return [alive = std::weak_ptr<bool>(alive), fn = std::move(fn)](auto&&... args) {
        if (!alive.expired()) {
            fn(std::forward<decltype(args)>(args)...);
        }
    };
}

// The banner's rectangle: follows its banner's state each frame and goes with the banner.
class LocalBannerDrawing final : public engine::Component {
public:
    explicit LocalBannerDrawing(std::weak_ptr<const BannerState> state)
        : _state(std::move(state)) {}

protected:
    void OnCreate() override { Follow(); }
    void OnLateFrame() override { Follow(); }

private:
    void Follow() {
        const std::shared_ptr<const BannerState> state = _state.lock();
        // The banner view holds the lasting strong reference to the state, so a failed lock means
        // the view is gone and the whole drawing goes too.
        if (!state) {
            engine::Destroy(Object());
            return;
        }
        engine::SceneObject* banner = Object().FindChild("Banner");
        if (banner == nullptr) {
            return;
        }
        // Switches only the child, not the host object that carries this component, so the drawing
        // can go on following the state while hidden. A banner shown before its load answers
        // appears once loaded turns true.
        banner->SetActive(state->loaded && state->shown);
        auto& rect = static_cast<engine::RectTransform&>(banner->GetTransform());
        // Bottom centre is the fallback, used for AD_POSITION_BOTTOM and for any code not handled
        // below.
        engine::Vector2 anchor{0.5f, 0.0f};
        if (state->position == AD_POSITION_TOP) {
            anchor = {0.5f, 1.0f};
        } else if (state->position == AD_POSITION_BOTTOM_LEFT) {
            anchor = {0.0f, 0.0f};
        }
        rect.SetAnchors(anchor, anchor);
        // The pivot equals the anchor so that the rectangle lies inside the screen edge: at the
        // top, (0.5, 1) puts its upper edge on the screen's upper edge and the banner hangs down
        // from there.
        rect.SetPivot(anchor);
        rect.SetAnchoredPosition({0, 0});
        rect.SetSizeDelta({LocalAds::BANNER_WIDTH, LocalAds::BANNER_HEIGHT});
    }

    std::weak_ptr<const BannerState> _state;
};

}  // namespace

class LocalBannerView final : public IBannerView {
public:
    LocalBannerView(std::shared_ptr<LocalAds::Network> network, std::string adUnitId,
                    int32_t position)
        : _network(std::move(network)) {
        _state->position = position;
        // The entry borrows the state, which lets BannerShown and BannerPosition read the current
        // values without asking the view.
        _network->live.push_back(
            {AdKind::Banner, std::move(adUnitId), this, nullptr, _state.get()});
    }
    ~LocalBannerView() override { _network->Forget(this); }

    void LoadAd() override {
        _network->Load(AdKind::Banner, WhileAlive(_alive, [this](bool loaded) {
                           _state->loaded = loaded;
                           if (loaded) {
                               OnAdLoaded.Raise();
                           } else {
                               OnAdFailedToLoad.Raise(NO_FILL);
                           }
                       }));
    }
    // Allowed before the load has finished: the wish is stored and the drawing made, but the
    // rectangle stays inactive until the ad is loaded.
    void Show() override {
        _state->shown = true;
        Draw();
    }
    // Changes the flag alone; the drawing picks it up in its next OnLateFrame, as it does a new
    // position.
    void Hide() override { _state->shown = false; }
    void SetPosition(int32_t positionCode) override { _state->position = positionCode; }
    [[nodiscard]] float HeightInPixels() const override { return LocalAds::BANNER_HEIGHT; }

private:
    void Draw() {
        // One drawing serves the banner through repeated Hide and Show calls.
        if (_drawing.Get() != nullptr) {
            return;
        }
        engine::RectTransform& host = engine::CreateUiObject("AdBanner");
        host.Object().SetPersistent(true);
        engine::Canvas& canvas = host.Object().AddComponent<engine::Canvas>();
        canvas.SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
        canvas.SetSortingOrder(LocalAds::BANNER_SORTING_ORDER);
        engine::RectTransform& banner = engine::CreateUiObject("Banner", &host.Object());
        // Taps go through: the stand-in has no ad to open.
        engine::Image& edge = banner.Object().AddComponent<engine::Image>();
        edge.SetColor(BANNER_EDGE_COLOUR);
        edge.SetRaycastTarget(false);
        engine::RectTransform& face = engine::CreateUiObject("Face", &banner.Object());
        // The face stretches over its parent and is inset by 2 on each side, so a 320 by 50 banner
        // shows a 316 by 46 face with the edge colour as its border.
        face.SetAnchors({0, 0}, {1, 1});
        face.SetOffsetMin({2, 2});
        face.SetOffsetMax({-2, -2});
        engine::Image& inside = face.Object().AddComponent<engine::Image>();
        inside.SetColor(BANNER_COLOUR);
        inside.SetRaycastTarget(false);
        // Added after the Banner child exists, because the component looks that child up by name.
        // It gets a weak reference, since a strong one would keep the state alive and the drawing
        // would never remove itself.
        _drawing = &host.Object().AddComponent<LocalBannerDrawing>(
            std::weak_ptr<const BannerState>(_state));
    }

    std::shared_ptr<LocalAds::Network> _network;
    std::shared_ptr<BannerState> _state = std::make_shared<BannerState>();
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    engine::Ref<LocalBannerDrawing> _drawing;
};

class LocalInterstitialAd final : public IInterstitialAd {
public:
    LocalInterstitialAd(std::shared_ptr<LocalAds::Network> network, std::string adUnitId)
        : _network(std::move(network)) {
        _network->live.push_back({AdKind::Interstitial, std::move(adUnitId), this});
    }
    ~LocalInterstitialAd() override { _network->Forget(this); }

    void LoadAd() override {
        _network->Load(AdKind::Interstitial, WhileAlive(_alive, [this](bool loaded) {
                           // Set before the event is raised, so a handler of OnAdLoaded can call
                           // Show at once. A failed answer also clears an ad loaded earlier.
                           _loaded = loaded;
                           if (loaded) {
                               OnAdLoaded.Raise();
                           } else {
                               OnAdFailedToLoad.Raise(NO_FILL);
                           }
                       }));
    }
    [[nodiscard]] bool IsLoaded() const override { return _loaded; }
    void Show() override {
        if (!_loaded) {
            engine::Log::Warning("[Ads] an interstitial was shown before it loaded");
            return;
        }
        // The ad is used up here, not when it closes, so a second Show before another successful
        // load only logs a warning and is not counted.
        _loaded = false;
        ++_network->interstitialsShown;
        engine::MainThread::Post(WhileAlive(_alive, [this] { OnAdClosed.Raise(); }));
    }

private:
    std::shared_ptr<LocalAds::Network> _network;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _loaded = false;
};

class LocalRewardedAd final : public IRewardedAd {
public:
    LocalRewardedAd(std::shared_ptr<LocalAds::Network> network, std::string adUnitId)
        : _network(std::move(network)) {
        _network->live.push_back({AdKind::Rewarded, std::move(adUnitId), this, this});
    }
    ~LocalRewardedAd() override { _network->Forget(this); }

    void LoadAd() override {
        _network->Load(AdKind::Rewarded, WhileAlive(_alive, [this](bool loaded) {
                           _loaded = loaded;
                           if (loaded) {
                               OnAdLoaded.Raise();
                           } else {
                               OnAdFailedToLoad.Raise(NO_FILL);
                           }
                       }));
    }
    [[nodiscard]] bool IsLoaded() const override { return _loaded; }
    void Show() override {
        if (!_loaded) {
            engine::Log::Warning("[Ads] a rewarded video was shown before it loaded");
            return;
        }
        _loaded = false;
        ++_network->rewardedShown;
        // The outcome is fixed when the video starts, after the loaded check, so a refused Show
        // uses up no script entry.
        const bool earned = _network->NextEarned();
        const std::weak_ptr<bool> alive = _alive;
        engine::MainThread::Post([this, alive, earned] {
            if (earned && !alive.expired()) {
                OnUserEarnedReward.Raise();
            }
            // Checked again because a reward handler may destroy this ad; OnAdClosed must then not
            // be touched.
            if (!alive.expired()) {
                OnAdClosed.Raise();
            }
        });
    }

private:
    std::shared_ptr<LocalAds::Network> _network;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _loaded = false;
};

// Each ad object takes its own share of this record, so its destructor can still call Forget after
// LocalAds is gone.
LocalAds::LocalAds() : _network(std::make_shared<Network>()) {}

LocalAds::~LocalAds() = default;

void LocalAds::Initialize() {
    ++_network->initializations;
}

std::unique_ptr<IBannerView> LocalAds::CreateBanner(const std::string& adUnitId,
                                                    int32_t positionCode) {
    return std::make_unique<LocalBannerView>(_network, adUnitId, positionCode);
}

std::unique_ptr<IInterstitialAd> LocalAds::CreateInterstitial(const std::string& adUnitId) {
    return std::make_unique<LocalInterstitialAd>(_network, adUnitId);
}

std::unique_ptr<IRewardedAd> LocalAds::CreateRewarded(const std::string& adUnitId) {
    return std::make_unique<LocalRewardedAd>(_network, adUnitId);
}

void LocalAds::HoldLoads(bool hold) {
    // Turning the hold off does not release requests already waiting; they still need
    // FinishHeldLoads.
    _network->hold = hold;
}

void LocalAds::FinishHeldLoads(bool loaded) {
    // The queue is moved out first because an answer may call LoadAd again. While the hold is on,
    // that request joins the emptied queue and waits for the next call instead of changing the
    // deque being walked.
    std::deque<std::function<void(bool)>> answers = std::move(_network->held);
    _network->held.clear();
    for (std::function<void(bool)>& answer : answers) {
        answer(loaded);
    }
}

void LocalAds::ScriptNextRewarded(bool earned) {
    _network->script.push_back(earned);
}

size_t LocalAds::Initializations() const {
    return _network->initializations;
}

size_t LocalAds::LoadRequests(AdKind kind) const {
    return _network->loads[Index(kind)];
}

size_t LocalAds::HeldLoads() const {
    return _network->held.size();
}

size_t LocalAds::InterstitialsShown() const {
    return _network->interstitialsShown;
}

size_t LocalAds::RewardedShown() const {
    return _network->rewardedShown;
}

bool LocalAds::BannerShown() const {
    // Uses the same condition as the drawing, so a banner that was shown but has not loaded does
    // not count.
    return std::ranges::any_of(_network->live, [](const Network::Live& entry) {
        return entry.banner != nullptr && entry.banner->loaded && entry.banner->shown;
    });
}

int32_t LocalAds::BannerPosition() const {
    // Reports the oldest live banner, visible or not, and the bottom code when there is none.
    for (const Network::Live& entry : _network->live) {
        if (entry.banner != nullptr) {
            return entry.banner->position;
        }
    }
    return AD_POSITION_BOTTOM;
}

std::vector<std::string> LocalAds::AdUnitIds(AdKind kind) const {
    std::vector<std::string> ids;
    for (const Network::Live& entry : _network->live) {
        if (entry.kind == kind) {
            ids.push_back(entry.adUnitId);
        }
    }
    return ids;
}

IRewardedAd* LocalAds::NewestRewarded() const {
    // Ads are appended as they are made, so walking backwards meets the newest first. Entries of
    // other kinds have a null rewarded pointer and are skipped.
    for (auto entry = _network->live.rbegin(); entry != _network->live.rend(); ++entry) {
        if (entry->rewarded != nullptr) {
            return entry->rewarded;
        }
    }
    return nullptr;
}

}  // namespace platform
