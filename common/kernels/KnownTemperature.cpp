// The pairs of colours that fix a temperature and the refusal's text.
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

std::string UndeterminedTemperaturesText(std::string_view part, std::string_view fixers)
{
    std::string text = "The model has no boundary condition: no ";
    text += part;
    text += " of a boundary colour of known temperature (BC_SIMPL, BC_SKY or BC_NOSKY) touches a material, and no ";
    text += fixers;
    text += " fixes a temperature, so its temperatures are not determined. It is not calculated.";
    return text;
}

} // namespace kernels
