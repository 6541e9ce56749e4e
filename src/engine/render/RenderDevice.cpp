/*
 * Empties the three UI arrays together, since commands index into the others.
 */
#include "engine/render/RenderDevice.h"

namespace sk::engine {

void UiBatch::Clear()
{
    vertices.clear();
    indices.clear();
    commands.clear();
}

} // namespace sk::engine
