#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace sk {

// The menu's start area: every press on it runs the connection check and starts play.
class TapToStart : public engine::Component, public engine::IPointerDownHandler {
public:
    void OnPointerDown(const engine::PointerEventData& eventData) override;
};

} // namespace sk
