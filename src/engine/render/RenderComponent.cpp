/*
 * Enters a component in its scene's render registry on enable and removes it on disable.
 */
#include "engine/render/RenderComponent.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace sk::engine {

void RenderComponent::OnEnable() { scene().renders().Add(*this); }

void RenderComponent::OnDisable() { scene().renders().Remove(*this); }

} // namespace sk::engine
