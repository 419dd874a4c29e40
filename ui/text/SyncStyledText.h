// Mirrors a plain label's text into a rich-text label, at its start and every frame, so that a
// screen written against the plain label also fills the styled one. Main thread only; the
// object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class SyncStyledText : public engine::Component {
public:
    void SetTargetText(engine::Text* text) { _targetText = text; }
    void SetStyledText(engine::RichText* text) { _styledText = text; }

protected:
    void OnConfigure() override;
    void OnFirstFrame() override { Sync(); }
    void OnFrame() override { Sync(); }

private:
    void Sync();

    engine::Ref<engine::Text> _targetText;
    engine::Ref<engine::RichText> _styledText;
};

}  // namespace krvo
