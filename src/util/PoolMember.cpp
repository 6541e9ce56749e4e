/*
 * Reports this copy's destruction to its pool once: the link is cleared afterwards, so a repeated
 * call tells nobody.
 */
#include "util/PoolMember.h"

#include "engine/core/GameObject.h"

namespace sk {

void PoolMember::OnDestroy() {
    if (owner) owner->OnCopyDestroyed(gameObject());
    owner = nullptr;
}

}  // namespace sk
