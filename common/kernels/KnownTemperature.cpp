// The pairs of colours that fix a temperature.
#include "common/kernels/KnownTemperature.h"

namespace kernels {

void ColourContacts::Add(int a, int b)
{
    if (!Within(a) || !Within(b))
        return;
    pairs_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = true;
    pairs_[static_cast<std::size_t>(b)][static_cast<std::size_t>(a)] = true;
    involved_[static_cast<std::size_t>(a)] = true;
    involved_[static_cast<std::size_t>(b)] = true;
}

} // namespace kernels
