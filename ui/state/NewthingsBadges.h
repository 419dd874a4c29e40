// The views of the "new" flags: NewthingsButton is a badge on one feature's button that hides
// once the feature is viewed (the tap on the button views it); NewthingsGroup is a marker that
// hides once none of its features is new. Neither shows itself again while its screen lives.
// Main thread only; the object owns them.
#pragma once

#include <vector>

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/state/NewthingsController.h"

namespace krvo {

class NewthingsButton : public BaseView {
public:
    void SetNewthingsType(NewthingsType type) { _newthingsType = type; }
    void SetButton(engine::Button* button) { _button = button; }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void Refresh();

    NewthingsType _newthingsType = NewthingsType::Referrals;
    engine::Ref<engine::Button> _button;
};

class NewthingsGroup : public BaseView {
public:
    void SetNewthingsTypes(std::vector<NewthingsType> types) { _newthingsTypes = std::move(types); }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void Refresh();

    std::vector<NewthingsType> _newthingsTypes;
};

}  // namespace krvo
