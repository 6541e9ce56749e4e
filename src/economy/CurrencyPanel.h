#pragma once

#include "screens/UIPanel.h"

namespace sk {

class CurrencyController;

// A panel holding one currency counter. Hidden by the UI manager before the first frame;
// its counter keeps applying earnings and spendings while hidden.
class CurrencyPanel : public UIPanel {
public:
    // Authored: the counter it holds.
    CurrencyController* currencyController = nullptr;
};

} // namespace sk
