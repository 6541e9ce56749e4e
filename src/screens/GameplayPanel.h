#pragma once

#include "screens/UIPanel.h"

namespace sk {

// The screen shown during play; adds nothing to the panel contract.
class GameplayPanel : public UIPanel {};

} // namespace sk
