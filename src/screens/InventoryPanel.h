#pragma once

#include "screens/UIPanel.h"

namespace sk {

// The inventory tab's panel; no contents yet.
class InventoryPanel : public UIPanel {};

} // namespace sk
