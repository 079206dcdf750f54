// The run state now sits beside the engine owner (gelmar/model/WorkArrays.h); this
// header keeps the older include path of the windows and benchmarks working.
#pragma once
#include "gelmar/model/WorkArrays.h"
