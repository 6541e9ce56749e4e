#pragma once

#include "puzzle/Knit.h"
#include "util/GenericPool.h"

namespace sk {

// The pool stitches come from and go back to; the gameplay controller gives it out and the
// knit grid holds it.
class KnitPool : public GenericPool<Knit> {
public:
    // The stitch's default material back on, then into the pool with its transform reset.
    void SendKnitToPool(Knit* knit)
    {
        knit->SetDefaultMaterial();
        SendToPool(knit, true);
    }
};

} // namespace sk
