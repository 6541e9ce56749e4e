#pragma once

#include "puzzle/Knit.h"
#include "util/GenericPool.h"

namespace sk {

// The pool stitches come from and go back to; the gameplay controller is its access point.
class KnitPool : public GenericPool<Knit> {};

} // namespace sk
