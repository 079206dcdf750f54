// The descriptions of the colour types and the conductive types.
#include "novelk/model/store/Records.h"

namespace novelk {

const char* ColourTypeDescription(int type)
{
    static const char* const kTexts[kColourTypeCount] = {
        "MATERIAL = material with user defined thermal conductivity",
        "BC_SIMPL = simplified boundary condition (combined convection and radiation)",
        "BC_FREE = cavity with unknown (free) air temperature (separate convection and radiation)",
        "BC_SKY = environment with known air temperature and known radiation temperature (the sky)",
        ("BC_NOSKY = environment with known air temperature and without external radiative heat exchange (no "
         "sky)"),
        "EQUIMAT = cavity with equivalent thermal conductivity",
        "BC_FRE_S = cavity with unknown (free) temperature (combined convection and radiation)",
        "TRANSMAT = transparent material (conduction + radiation)",
    };
    return type >= 0 && type < kColourTypeCount ? kTexts[type] : nullptr;
}

bool IsConductiveType(int type)
{
    return type == MATERIAL || type == EQUIMAT || type == TRANSMAT;
}

} // namespace novelk
