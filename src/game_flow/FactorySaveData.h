#pragma once

#include "game_flow/SaveData.h"

namespace sk {

// A saved component with no fields of its own.
class FactorySaveData : public SaveData {
public:
    void VisitSavedFields(SaveFieldVisitor&) override {}
};

} // namespace sk
