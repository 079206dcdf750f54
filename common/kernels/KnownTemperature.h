// Whether the temperatures of a steady model are determined. A steady heat
// balance fixes the temperatures only up to a common constant unless some
// condition of known temperature reaches the conducting parts: a node whose
// temperature a BC fixes, or a colour of known surroundings temperature
// (BC_SIMPL, BC_SKY, BC_NOSKY) beside a conducting one (MATERIAL, EQUIMAT,
// TRANSMAT). Without one the solve gives 0 °C everywhere, which is no result.
// The engines ask this of their own stores: which colours meet where (a cell
// raster, a bitmap's boundary edges) and which of their BCs fix a node.
#pragma once
#include <array>
#include <bitset>
#include <string>
#include <string_view>

namespace kernels {

// The pairs of colours (0..255) that fix a temperature where they meet,
// whichever of the two lies on which side.
class ColourContacts {
  public:
    static constexpr int kColours = 256;

    void Add(int a, int b);
    // False for a colour outside 0..255 (void, outside the model).
    bool Meet(int a, int b) const
    {
        return Within(a) && Within(b) && pairs_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
    }
    // Whether the colour is one of some pair.
    bool Involves(int a) const { return Within(a) && involved_[static_cast<std::size_t>(a)]; }
    bool Empty() const { return involved_.none(); }

  private:
    static bool Within(int c) { return c >= 0 && c < kColours; }

    std::array<std::bitset<kColours>, kColours> pairs_{};
    std::bitset<kColours> involved_{};
};

// Every colour of known surroundings temperature with every conducting
// colour, as the program's predicates over a colour number say.
template <class Known, class Conducting>
ColourContacts KnownTemperatureContacts(Known&& known, Conducting&& conducting)
{
    ColourContacts contacts;
    for (int a = 0; a < ColourContacts::kColours; ++a) {
        if (!known(a))
            continue;
        for (int b = 0; b < ColourContacts::kColours; ++b)
            if (conducting(b))
                contacts.Add(a, b);
    }
    return contacts;
}

// Whether two cells of a grid of nx x ny x nz cells that share a face have
// colours that meet in contacts. colourAt(i, j, k) gives the colour of a
// cell inside the grid (-1 for a void cell). Only the neighbours of cells of
// an involved colour are looked at; the scan ends at the first contact.
template <class ColourAt>
bool ContactsMeetInGrid(int nx, int ny, int nz, ColourAt&& colourAt, const ColourContacts& contacts)
{
    if (contacts.Empty())
        return false;
    const auto meets = [&](int c, int i, int j, int k) {
        return i >= 0 && j >= 0 && k >= 0 && i < nx && j < ny && k < nz && contacts.Meet(c, colourAt(i, j, k));
    };
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            for (int k = 0; k < nz; ++k) {
                const int c = colourAt(i, j, k);
                if (!contacts.Involves(c))
                    continue;
                if (meets(c, i - 1, j, k) || meets(c, i + 1, j, k) || meets(c, i, j - 1, k) ||
                    meets(c, i, j + 1, k) || meets(c, i, j, k - 1) || meets(c, i, j, k + 1))
                    return true;
            }
    return false;
}

// What Calc System says of a model whose temperatures nothing determines:
// `part` names the model's parts ("cell", "pixel"), `fixers` the BCs that
// could fix a temperature ("border-face or material BC").
std::string UndeterminedTemperaturesText(std::string_view part, std::string_view fixers);

} // namespace kernels
