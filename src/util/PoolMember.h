#pragma once

#include "engine/core/Component.h"
#include "util/PoolOwner.h"

namespace sk {

// Marks a copy made by a pool. When the scene destroys the copy (a level clear,
// a destroyed parent) the pool forgets it instead of handing out a dead object.
class PoolMember : public engine::Component {
public:
    PoolOwner* owner = nullptr;  // cleared when the pool itself goes

    void OnDestroy() override;
};

}  // namespace sk
