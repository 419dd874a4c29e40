// Non-blocking toasts: texts wait in arrival order and one is shown every 0.5 s; each slides
// down into place, stays 3 s, slides back up and is gone 3.5 s after it appeared. The first
// instance is kept across scene loads; a later copy destroys itself. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/popups/GameMessageItem.h"

namespace krvo {

class GameMessage : public engine::Component {
public:
    static constexpr float CHECK_SECONDS = 0.5f;
    static constexpr float SLIDE_SECONDS = 0.3f;
    static constexpr float STAY_SECONDS = 3.0f;
    static constexpr float LIFE_SECONDS = 3.5f;
    static constexpr float HIDDEN_Y = 100.0f;

    // The toast template the app's host copies: a layout rectangle with a text label.
    static constexpr const char* ITEM_TEMPLATE = "Popups/GameMessageItem";
    // Drawn above the popups.
    static constexpr int SORTING_ORDER = 20;

    [[nodiscard]] static GameMessage* Instance() { return _instance.Get(); }

    // The app's toast host on a new object "GameMessage": an overlay canvas holding the
    // inactive toast copied from ITEM_TEMPLATE (registered here when it is not yet). Returns
    // the instance, which stays the first one when one already exists.
    static GameMessage* Place();

    void AddMessage(const std::string& message);
    [[nodiscard]] size_t PendingCount() const { return _messages.size(); }

    // What the template sets: an inactive child holding the toast's look.
    void SetBaseItem(GameMessageItem* item) { _baseGameMessageItem = item; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    engine::Routine ShowLoop();
    void Show(const std::string& message);

    static inline engine::Ref<GameMessage> _instance;
    engine::Ref<GameMessageItem> _baseGameMessageItem;
    std::vector<std::string> _messages;
};

}  // namespace krvo
