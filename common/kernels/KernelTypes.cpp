// The Esc poll of the kernels: the abort leaves without an error code.
#include "common/kernels/KernelTypes.h"

#include "common/core/EngineHost.h"
#include "common/core/ErrorCode.h"

namespace kernels {

void PollEsc(const EscCheck& esc)
{
    if (esc && esc())
        common::RaiseAbort();
}

EscCheck EscCheckOf(common::EngineHostBase& host)
{
    return [&host] {
        common::CheckEscAbort(host);
        return false;
    };
}

} // namespace kernels
