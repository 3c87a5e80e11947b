#pragma once
// Sets of outputs written as a user counts them (from 1), for the channel tool tests.

#include <initializer_list>

#include "core/edit/couplings.h"

namespace korvel::test {

inline OutputSet Outputs(std::initializer_list<int> numbers) {
    OutputSet set = 0;
    for (int n : numbers)
        set |= OutputBit(n - 1);
    return set;
}

}  // namespace korvel::test
