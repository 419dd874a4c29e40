#include "screens/ImageTabItem.h"

namespace krvo {

void ImageTabItem::OnActiveTab() {
    TabItem::OnActiveTab();
    if (engine::Image* image = _image.Get())
        image->SetColor(_activeColor);
}

void ImageTabItem::OnDeactiveTab() {
    TabItem::OnDeactiveTab();
    if (engine::Image* image = _image.Get())
        image->SetColor(_deactiveColor);
}

}  // namespace krvo
