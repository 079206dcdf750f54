// The model's faces now sit in the grid folder below the topics; this
// header keeps the older include path of the picture computations working.
#pragma once
#include "gelmar/model/grid/ModelFaces.h"
