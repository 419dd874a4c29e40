// A tab drawn as an image: the current tab's image takes the active colour, the others the
// inactive one. Main thread only; the image belongs to the scene.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "ui/buttons/TabItem.h"

namespace krvo {

class ImageTabItem : public TabItem {
public:
    engine::Color _activeColor = engine::Color::White();
    engine::Color _deactiveColor = engine::Color::White();

    void SetImage(engine::Image* image) { _image = image; }

protected:
    void OnActiveTab() override;
    void OnDeactiveTab() override;

private:
    engine::Ref<engine::Image> _image;
};

}  // namespace krvo
