#pragma once

#include "economy/CurrencySaveController.h"
#include "engine/core/Template.h"
#include "util/SerializedDictionary.h"

#include <glm/vec2.hpp>

#include <string>

namespace sk {

// The authored record of one currency.
struct CurrencyDataContainer {
    // Balance before anything is stored for the currency.
    float startValue = 0.0f;
    // Sprite name of the currency's icon, shown by its counters ("icons/coin").
    std::string icon;
    // Size of one flying icon, reference units.
    glm::vec2 flyingIconSize{96.0f, 96.0f};
    // One flying icon; built by the scene setup from icon and flyingIconSize.
    engine::Template currencyTemplate;
};

// The per-currency records, keyed by currency.
class CurrencyData : public SerializedDictionary<CurrencySaveController::CurrencyType, CurrencyDataContainer> {};

} // namespace sk
