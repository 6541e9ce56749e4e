#include "screens/ExtensionMethod.h"

#include "engine/ui/Button.h"

namespace sk {

void ExtensionMethod::PlayButtonClickSound(engine::Button& button) {
    button.onClick.Add([] { OnButtonClicked.Raise(); });
}

} // namespace sk
