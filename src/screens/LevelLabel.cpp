#include "screens/LevelLabel.h"

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "levels/LevelTextSetter.h"

namespace sk {

void LevelLabel::OnEnable() {
    if (!_text) _text = GetComponent<engine::Text>();
    if (!_setter) _setter = scene().FindObjectOfType<LevelTextSetter>(true);
    LateUpdate();
}

void LevelLabel::LateUpdate() {
    // SetText does nothing when the text is unchanged.
    if (_text && _setter && !_setter->text.empty()) _text->SetText(prefix + _setter->text);
}

} // namespace sk
