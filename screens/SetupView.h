// The root view of "SetupNewPlayer": shows the queued set-up steps one after the other, each
// loaded from "SetupViews/" + its name, then hands back to the app controller (once). The
// name step is always queued; the card-style step while the stored card-style flag is unset,
// which it then sets. Main thread only; the scene owns it.
#pragma once

#include <any>
#include <deque>
#include <string>
#include <string_view>

#include "foundation/BaseView.h"

namespace krvo {

class SetupView : public BaseView {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "SetupViews/";

    struct SetupViewQueue {
        std::string name;
        std::any data;
    };

    [[nodiscard]] const std::deque<SetupViewQueue>& Views() const { return _views; }

protected:
    void OnInit() override;

private:
    void ShowNextView();
    void Finish();

    std::deque<SetupViewQueue> _views;
    bool _finished = false;
};

}  // namespace krvo
