// The radiation zones' calls now sit in radiation/ZoneCalc.h; this header
// keeps the older include path of the program's windows working.
#pragma once
#include "gelmar/model/radiation/ZoneCalc.h"
