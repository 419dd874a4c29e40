// The game-type picker: one card per game type; next slides the shown card out to the left and
// the next one in from the right, previous the other way, both wrapping around. Main thread
// only; the object owns it and the copy it shows.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/GameType.h"

namespace krvo {

class GameTypeBox : public BaseView {
public:
    engine::Event<krvo::GameType> SelectedGameTypeHandler;
    // Parallel to the templates.
    std::vector<krvo::GameType> gameTypes{krvo::GameType::Normal, krvo::GameType::FirstlyWinner};

    void SelectGameType(int32_t index, bool left);
    // The type shown; Normal (and an error in the log) when the list of types is shorter than
    // the list of templates.
    [[nodiscard]] krvo::GameType GameType() const;
    [[nodiscard]] int32_t CurrentIndex() const { return _currentIndex; }
    [[nodiscard]] engine::SceneObject* Current() const { return _current.Get(); }

    // What the template sets.
    void SetButtons(engine::Button* next, engine::Button* prev) {
        _nextButton = next;
        _prevButton = prev;
    }
    void SetTemplates(std::vector<engine::Ref<engine::SceneObject>> templates) {
        _baseGameTypeItem = std::move(templates);
    }
    void SetContainer(engine::Transform* container) { _container = container; }
    void SetOffsize(float offsize) { _offsize = offsize; }
    void SetCurrentIndex(int32_t index) { _currentIndex = index; }

protected:
    void OnCreate() override;
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Button> _prevButton;
    std::vector<engine::Ref<engine::SceneObject>> _baseGameTypeItem;
    engine::Ref<engine::Transform> _container;
    float _offsize = 500;
    int32_t _currentIndex = 1;
    engine::Ref<engine::SceneObject> _current;
};

}  // namespace krvo
