// The environments that the derived figures of a calculation stand on (the
// temperature factor, psi or the surplus transmittance, the equivalent U,
// the U of an element): which temperature each boundary colour gives the
// surfaces it touches, and whether the colours in use give exactly two, the
// inside and the outside, which the figures need.
//
// A BC_FRE_S room takes its heat from its surfaces and its convective power
// alone: the calculation finds its air temperature and never reads the
// colour's own temperature. So its environment is the air temperature the
// calculation stored in the colour, and before a calculation it has none.
// The figures and the gate that lets them be written take the same
// temperatures, so that a figure is written only over two environments.
#pragma once
#include <optional>
#include <span>
#include <vector>

namespace kernels {

// The values of a used colour that its environment reads.
struct EnvironmentColour {
    int type = 0;                  // the colour type (ColourTypes.h)
    double temperature = 0;        // temp: a BC_SIMPL's environment
    double h = 0;                  // hglo of BC_SIMPL and BC_FRE_S
    double flux = 0;               // q
    double airTemperature = 0;     // tair: given for BC_SKY and BC_NOSKY, found for BC_FRE_S
    double radiantTemperature = 0; // trad of BC_SKY
};

// The environment temperature of a boundary colour: BC_SIMPL its
// temperature, BC_FRE_S the air temperature the calculation found, BC_SKY
// and BC_NOSKY their air temperature; none for the other types.
std::optional<double> EnvironmentTemperature(const EnvironmentColour& c);

enum class EnvironmentCount {
    Two,              // exactly two distinct environment temperatures
    NotTwo,           // fewer, more, or a colour that rules the figures out
    AirNotCalculated, // a BC_FRE_S room counts, and no calculation found its air yet
};

// The gate of the derived figures over the colours in use: BC_SIMPL and
// BC_FRE_S without h and without flux pass over, with a flux they rule the
// figures out, else their environment counts; BC_SKY counts its air
// temperature when it equals its radiant temperature and it has no flux,
// else it rules them out; BC_NOSKY rules them out; other types pass over.
// airCalculated: the colours hold the air temperatures of a calculation of
// the model as it stands.
EnvironmentCount CountEnvironments(std::span<const EnvironmentColour> used, bool airCalculated);
// The same over a program's colour table: the records whose in-use flag is
// set, each read by `of` (the program's EnvironmentOf).
template <class Table, class Of> EnvironmentCount CountEnvironmentsOf(const Table& colours, Of of, bool airCalculated)
{
    std::vector<EnvironmentColour> used;
    for (const auto& c : colours)
        if (c.inUse)
            used.push_back(of(c));
    return CountEnvironments(used, airCalculated);
}

// What the Derived Thermal Properties dialogs say when a room's air is not
// calculated yet, beside the choices they then hold back.
inline constexpr const char* kAirNotCalculatedNote =
    "The air temperature of a BC_FRE_S room is found by Calc System:\n"
    "the derived properties can be chosen once the model is calculated.";

} // namespace kernels
