// A tab's content panel that wants to know when its tab is shown or hidden; implemented by a
// component on the panel's object. Main thread only.
#pragma once

namespace krvo {

class ITabContent {
public:
    virtual ~ITabContent() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace krvo
