#pragma once

// The shipped data as the headless level plays it, for the solver and shipped-level tests.

#include "levels/solver/HeadlessLevel.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace sk::testing {

// The tuning loaded once from data/ (tests run from the source folder); without it no test
// can run, so a load failure ends the program with its error.
inline const HeadlessLevel::Tuning& ShippedTuning() {
    static const HeadlessLevel::Tuning tuning = [] {
        auto loaded = HeadlessLevel::Tuning::Load("data");
        if (!loaded.Ok()) {
            std::fprintf(stderr, "cannot load the shipped data: %s\n", loaded.Error().ToString().c_str());
            std::abort();
        }
        return std::move(loaded.Value());
    }();
    return tuning;
}

} // namespace sk::testing
