/*
 * Runs the news strip from two loops. CheckNews is a timed routine that asks the service for lines
 * when the ticker is idle; the showing loop goes from ShowHotNews through a scroll tween to
 * OnScrolled and back until the queue is empty. They meet in _hotNews and in the strip's active
 * flag, which serves as the "showing" state.
 */
#include "screens/HotNewsManager.h"

#include "foundation/AppControl.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"

namespace krvo {
namespace {

bool ServicesReady() {
    AppControl* control = AppControl::Current();
    return control && control->IsInitService();
}

}  // namespace

std::string HotNewsManager::TextOf(const HotnewsService::HotNewsData& news) {
    if (news.type == HotnewsService::HOT_NEWS_MESSAGE)
        return LanguageManager::Get(news.message);
    if (news.type == HotnewsService::HOT_NEWS_VALUE_MESSAGE)
        return engine::text::ReplaceAll(LanguageManager::Get(news.message), "[VALUE_1]",
                                        news.value1);
    // Values go in one after the other: "[VALUE_1] won [VALUE_2]" with "A" and "5" becomes "A won
    // 5".
    if (news.type == HotnewsService::HOT_NEWS_VALUE_2_MESSAGE)
        return engine::text::ReplaceAll(
            engine::text::ReplaceAll(LanguageManager::Get(news.message), "[VALUE_1]", news.value1),
            "[VALUE_2]", news.value2);
    return "NaN";
}

void HotNewsManager::OnCreate() {
    BaseView::OnCreate();
    // The scene's own ticker: the home being loaded replaces the one going away.
    _instance = this;
}

void HotNewsManager::OnInit() {
    BaseView::OnInit();
    // The strip must be off before the routine starts, since an active strip counts as showing and
    // would hold back the loading.
    if (engine::SceneObject* strip = _notificationObject.Get())
        strip->SetActive(false);
    StartRoutine(CheckNews());
}

bool HotNewsManager::IsShowing() const {
    const engine::SceneObject* strip = _notificationObject.Get();
    return strip && strip->ActiveSelf();
}

engine::Routine HotNewsManager::CheckNews() {
    while (!ServicesReady())
        co_await engine::Wait::Frame();
    co_await engine::Wait::Seconds(FIRST_WAIT_SECONDS);
    for (;;) {
        // A long queue can outlast the interval: 31 lines take 620 s, so the check after 600 s
        // loads nothing and the next one tries again.
        if (ServicesReady() && _hotNews.empty() && !IsShowing())
            LoadHotNews();
        co_await engine::Wait::Seconds(CHECK_SECONDS);
    }
}

void HotNewsManager::LoadHotNews() {
    // The answer may arrive after the scene has gone, so the callback holds a Ref and tests it.
    engine::Ref<HotNewsManager> self(this);
    HotnewsService::Instance().GetHotNews(
        [self](const std::vector<HotnewsService::HotNewsData>& lines) {
            HotNewsManager* manager = self.Get();
            if (!manager)
                return;
            // Replaces the queue. An empty list makes TakeLast return nothing, which hides the
            // strip.
            manager->_hotNews = lines;
            manager->ShowHotNews(manager->TakeLast());
        },
        {});
}

std::optional<HotnewsService::HotNewsData> HotNewsManager::TakeLast() {
    if (_hotNews.empty())
        return std::nullopt;
    HotnewsService::HotNewsData last = std::move(_hotNews.back());
    _hotNews.pop_back();
    return last;
}

void HotNewsManager::ShowHotNews(const std::optional<HotnewsService::HotNewsData>& news) {
    engine::SceneObject* strip = _notificationObject.Get();
    if (!news) {
        if (strip)
            strip->SetActive(false);
        return;
    }
    if (strip)
        strip->SetActive(true);
    if (engine::Text* text = _contentText.Get())
        text->SetText(TextOf(*news));
    engine::RectTransform* layout = _notiLayout.Get();
    if (!layout)
        return;
    auto* own = dynamic_cast<engine::RectTransform*>(&Object().GetTransform());
    layout->SetAnchoredPosition({own ? own->Width() : 0.0f, 0});
    // Applies the layout for the new text now; otherwise the measured width could still be the
    // previous line's.
    for (auto* controller : layout->Object().GetComponents<engine::LayoutController>())
        controller->ApplyLayout();
    float width = engine::LayoutUtility::PreferredSize(layout->Object(), 0);
    // Stops a scroll still running on this layout, so two tweens never move it at once.
    engine::Tweens::Kill(layout);
    engine::Ref<HotNewsManager> self(this);
    // The time is fixed, so longer lines move faster: from 900, a 300 wide line covers 1200 units
    // at 60 per second, a 900 wide one 1800 at 90.
    engine::Tweens::AnchorMove(*layout, {-width, 0}, SCROLL_SECONDS)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (HotNewsManager* manager = self.Get())
                manager->OnScrolled();
        });
}

void HotNewsManager::OnScrolled() {
    if (_hotNews.empty()) {
        if (engine::SceneObject* strip = _notificationObject.Get())
            strip->SetActive(false);
        return;
    }
    ShowHotNews(TakeLast());
}

}  // namespace krvo
