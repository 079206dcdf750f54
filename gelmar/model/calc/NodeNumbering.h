// Node numbering now sits in the grid folder below the topics; this header
// keeps the older include path of the windows and benchmarks working.
#pragma once
#include "gelmar/model/grid/NodeNumbering.h"
