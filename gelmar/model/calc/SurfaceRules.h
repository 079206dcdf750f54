// The colour rules now sit in radiation/SurfaceRules.h; this header keeps
// the older include path of the program's windows and benchmarks working.
#pragma once
#include "gelmar/model/radiation/SurfaceRules.h"
