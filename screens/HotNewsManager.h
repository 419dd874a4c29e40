// The home news ticker: once the services are loaded it waits 30 s, then every 600 s, while
// nothing is queued or scrolling, loads the news newer than the last seen; each line scrolls
// across the strip from right to left in 20 s, the last of the list first, and the strip hides
// when the queue is empty. One per scene, the newest being Instance(); it lives with the
// scene, so lines still queued when the scene goes are dropped. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/HotnewsService.h"
#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class HotNewsManager : public BaseView {
public:
    static constexpr double FIRST_WAIT_SECONDS = 30;
    static constexpr double CHECK_SECONDS = 600;
    static constexpr float SCROLL_SECONDS = 20;

    [[nodiscard]] static HotNewsManager* Instance() { return _instance.Get(); }

    // The text a line shows: its message's text, with its values put in by type; "NaN" for a
    // type it does not know.
    [[nodiscard]] static std::string TextOf(const HotnewsService::HotNewsData& news);

    [[nodiscard]] const std::vector<HotnewsService::HotNewsData>& Queue() const { return _hotNews; }
    [[nodiscard]] bool IsShowing() const;
    void LoadHotNews();

    // What the scene sets.
    void SetParts(engine::SceneObject* notification, engine::RectTransform* notiLayout,
                  engine::Text* contentText) {
        _notificationObject = notification;
        _notiLayout = notiLayout;
        _contentText = contentText;
    }

protected:
    void OnCreate() override;
    void OnInit() override;

private:
    engine::Routine CheckNews();
    std::optional<HotnewsService::HotNewsData> TakeLast();
    void ShowHotNews(const std::optional<HotnewsService::HotNewsData>& news);
    void OnScrolled();

    static inline engine::Ref<HotNewsManager> _instance;

    engine::Ref<engine::SceneObject> _notificationObject;
    engine::Ref<engine::RectTransform> _notiLayout;
    engine::Ref<engine::Text> _contentText;
    std::vector<HotnewsService::HotNewsData> _hotNews;
};

}  // namespace krvo
