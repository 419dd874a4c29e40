// Popups that wait for a calm moment: entries {"popup": template name, "data": arguments} are
// opened one at a time, oldest first, at a check every 2 s (the first 1 s after start) when no
// popup is open. Placed in a scene; the latest one made is Instance() and its object is kept
// across scene loads. Main thread only.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class PopupQueue : public engine::Component {
public:
    static constexpr std::string_view POPUP_KEY = "popup";
    static constexpr std::string_view DATA_KEY = "data";

    [[nodiscard]] static PopupQueue* Instance() { return _instance.Get(); }

    void AddPopup(const std::string& popup, PopupData data = {});
    // Every queued entry with that name; the others keep their order.
    void RemoveShowPopup(std::string_view popup);
    void RemoveAll();
    [[nodiscard]] size_t Count() const { return _popupQueues.size(); }
    // The queued template names, oldest first.
    [[nodiscard]] std::vector<std::string> QueuedNames() const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    // Takes the oldest entry off the queue and opens it.
    virtual void OnProcessShowPopup();

private:
    engine::Routine QueueRoutine();

    // One entry: the "popup" and "data" of the table.
    struct Entry {
        std::string popup;
        PopupData data;
    };

    static inline engine::Ref<PopupQueue> _instance;
    std::vector<Entry> _popupQueues;
    std::recursive_mutex _lock;
};

}  // namespace krvo
