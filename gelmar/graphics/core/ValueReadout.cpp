// The 3D view's value read-out (see ValueReadout.h).
#include "gelmar/graphics/core/ValueReadout.h"

#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/WorkArrays.h"

namespace gelmar {

GridPointValue LoadedTemperatures(const ModelStore& model, const WorkArrays& work)
{
    return [&model, &work](int i, int j, int k) {
        return static_cast<float>(GetNodeValueAt(model, work, i, j, k, 0));
    };
}

} // namespace gelmar
