// The conductive colour types.
#include "novelk/model/store/Records.h"

namespace novelk {

bool IsConductiveType(int type)
{
    return type == MATERIAL || type == EQUIMAT || type == TRANSMAT;
}

} // namespace novelk
