/*
 * Stores a face, then shows it through the image and the label, either of which may be missing.
 */
#include "minigames/BauCua_BetItem.h"

#include "minigames/BauCuaLook.h"

namespace krvo {

void BauCua_BetItem::SetData(int32_t face) {
    _face = face;
    if (engine::Image* image = _image.Get()) {
        image->SetColor(baucua_look::FaceColour(face));
    }
    if (engine::Text* label = _label.Get()) {
        label->SetText(FaceName(face));
    }
}

}  // namespace krvo
