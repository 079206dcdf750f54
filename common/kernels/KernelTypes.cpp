// The Esc poll of the kernels: an Esc press ends the work with EscAbort.
#include "common/kernels/KernelTypes.h"

#include "common/core/EngineError.h"
#include "common/core/EngineHost.h"

namespace kernels {

void PollEsc(const EscCheck& esc)
{
    if (esc && esc())
        throw common::EscAbort{};
}

EscCheck EscCheckOf(common::EngineHostBase& host)
{
    return [&host] {
        common::CheckEscAbort(host);
        return false;
    };
}

} // namespace kernels
