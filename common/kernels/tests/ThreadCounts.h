// The thread counts the tests of the parallel kernels run with.
#pragma once

#include "common/kernels/Parallel.h"

#include <set>

namespace kernels::test {

// Two, an odd count, and the machine's.
inline std::set<int> ThreadCounts()
{
    return {2, 3, MachineThreads()};
}

} // namespace kernels::test
