// Status-bar hints of the tables.
#include "dralo/app/core/StatusHints.h"

#include <array>
#include <iterator>
#include <cstdio>

namespace dralo {

namespace {

// Entry i is read for colour type i, so the order follows the type numbers; ColoursCellHint checks
// the range first.
constexpr std::array<const char*, kColourTypeCount> kTypeHints = {
    "MATERIAL = material with user defined thermal conductivity",
    "EQUIMAT = cavity with equivalent thermal conductivity",
    "BC_SIMPL = simplified boundary condition (combined convection and radiation)",
    "BC_FREE = cavity with unknown (free) air temperature (separate convection and radiation)",
    "BC_SKY = environment with known air temperature and known radiation temperature (the sky)",
    "BC_NOSKY = environment with known air temperature and without external radiative heat exchange (no sky)",
    "BC_FRE_S = cavity with unknown (free) temperature (combined convection and radiation)",
    "TRANSMAT = transparent material (conduction + radiation)",
};

// Shared texts: the internal cavity hints serve both EQUIMAT and BC_FREE, and CEN_DIR_I also
// TRANSMAT.
constexpr const char* kNihilHint = "NIHIL = no rule used";
constexpr const char* kXyInternal =
    "CEN_Xy_I = unventilated (internal) air cavity with heat flow direction parallel to X";
constexpr const char* kYxInternal =
    "CEN_Yx_I = unventilated (internal) air cavity with heat flow direction parallel to Y";
constexpr const char* kDirInternal = "CEN_DIR_I = unventilated (internal) air cavity with heat flow "
                                     "direction calculated from temperature field";

const char* RuleHint(int type, int rule)
{
    // NIHIL is tested before the type, so it gives this hint for every type.
    if (rule == NIHIL)
        return kNihilHint;
    switch (type) {
    case EQUIMAT: {
        // Indexed by rule - 1: rule 3 gives CEN_Xy_E, and any rule outside 1..6 gives an empty
        // hint.
        static constexpr const char* kHints[] = {
            kXyInternal,
            kYxInternal,
            "CEN_Xy_E = ventilated (external) air cavity with heat flow direction parallel to X",
            "CEN_Yx_E = ventilated (external) air cavity with heat flow direction parallel to Y",
            kDirInternal,
            "CEN_DIR_E = ventilated (external) air cavity with heat flow direction calculated from "
            "temperature field"};
        return rule >= 1 && rule <= 6 ? kHints[rule - 1] : "";
    }
    case BC_FREE: {
        // Rule 3 of BC_FREE is CEN_CON and rule 4 the direction from the temperature field.
        static constexpr const char* kHints[] = {kXyInternal, kYxInternal,
                                                 "CEN_CON = large cavity (no air-conduction)", kDirInternal};
        return rule >= 1 && rule <= 4 ? kHints[rule - 1] : "";
    }
    case BC_SKY:
    case BC_NOSKY:
        // Sky and no-sky environments have one rule with a hint.
        return rule == CEN_CON ? "CEN_CON = natural convection surface-air" : "";
    case BC_SIMPL:
    case BC_FRE_S: {
        // Both combined-coefficient types share the three h hints, rules 1..3.
        static constexpr const char* kHints[] = {"HI_NORML = normal h for interior surface",
                                                 "HI_REDUC = reduced h for interior surface",
                                                 "HE = h for surface at exterior environment"};
        return rule >= 1 && rule <= 3 ? kHints[rule - 1] : "";
    }
    case TRANSMAT:
        // TRANSMAT has a hint for a single rule only.
        return rule == CEN_DIR_I_TRANSMAT ? kDirInternal : "";
    default:
        // Other types, MATERIAL among them, give an empty hint.
        return "";
    }
}

} // namespace

std::string ColoursCellHint(const ColourRecord& c, int col)
{
    // Indexed by column; entries 2 and 3 stay empty because the switch answers those columns from
    // the colour's type and rule.
    static constexpr const char* kColumnHints[] = {
        "Colour number (pixel value in the bitmap)",
        "Display colour (click to change it)",
        "",
        "",
        "Name of the colour",
        "Fill pattern of the material (click to change it)",
        "Thermal conductivity [W/(m.K)]",
        "Emissivity of the surfaces [-]",
        "Temperature [°C]",
        "Surface heat transfer coefficient (convection and radiation) [W/(m².K)]",
        "Heat flux density [W/m²]",
        "Air temperature [°C]",
        "Convective heat transfer coefficient [W/(m².K)]",
        "Heat flow into the cavity [W/m]",
        "Radiant temperature [°C]",
        "Calculation parameter used in CEN formula",
        "Calculation parameter used in CEN formula",
        "Calculation parameter used in CEN formula",
    };
    switch (col) {
    case 2:
        // An out-of-range type gives an empty hint rather than an index past the table.
        return c.type >= 0 && c.type < kColourTypeCount ? kTypeHints[static_cast<std::size_t>(c.type)] : "";
    case 3:
        return RuleHint(c.type, c.rule);
    default:
        // Columns outside the table give an empty hint.
        return col >= 0 && col < static_cast<int>(std::size(kColumnHints)) ? kColumnHints[col] : "";
    }
}

std::string MeasuresCellHint(const BitmapModel& m, int row, int colour, int col)
{
    // Rows 1 and 2 are answered before the colour is looked at, and row 1 ignores the column.
    if (row == 1)
        return "Bitmap pixel size [m]";
    if (row == 2) {
        // Columns 0 and 1 share one text; column 7 (zones) is empty for the whole bitmap.
        static constexpr const char* kBitmap[] = {"Bitmap width and height, default triangulation size",
                                                  "Bitmap width and height, default triangulation size",
                                                  "Bitmap width [pixels]",
                                                  "Bitmap width [m]",
                                                  "Bitmap height [pixels]",
                                                  "Bitmap height [m]",
                                                  "Bitmap area [pixels]",
                                                  "",
                                                  "Default triangulation size for all bitmap colours [pixels]"};
        return col >= 0 && col < static_cast<int>(std::size(kBitmap)) ? kBitmap[col] : "";
    }
    // A row without a colour gives no hint in any column.
    if (colour < 0)
        return {};
    static constexpr const char* kColour[] = {
        "",
        "",
        "Width of the rectangle surrounding current bitmap colour [pixels]",
        "Width of the rectangle surrounding current bitmap colour [m]",
        "Height of the rectangle surrounding current bitmap colour [pixels]",
        "Height of the rectangle surrounding current bitmap colour [m]",
        "Area of current bitmap colour [pixels]",
        "Number of separate zones of current bitmap colour",
        "Triangulation size for current bitmap colour [pixels]"};
    // The number and swatch columns scan the pixels for the colour's first pixel.
    if (col == 0 || col == 1)
        return LeftTopPointHint(m, colour);
    // Columns past the table give an empty hint.
    return col >= 0 && col < static_cast<int>(std::size(kColour)) ? kColour[col] : "";
}

std::string BorderlineCellHint(int col)
{
    // Column 0 and columns past 7 give no hint.
    switch (col) {
    case 1:
    case 3:
        return "Colour on the one side of the borderline";
    case 2:
    case 4:
        return "Colour on the other side of the borderline";
    case 5:
        return "TEMP = known temperature on the borderline, FLUX = known heat flux through it (click to change)";
    case 6:
        return "Temperature on the borderline [°C]";
    case 7:
        return "Heat flux density through the borderline [W/m²]";
    default:
        return {};
    }
}

std::string LeftTopPointHint(const BitmapModel& m, int colour)
{
    // A scan in row order that stops at the first match; i % width is the column and i / width the
    // row, so width 10 and i 23 give (3,2).
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(m.pixels.size()); ++i) {
        if (m.pixels[static_cast<std::size_t>(i)] == colour) {
            char text[64];
            std::snprintf(text, sizeof text, "Left top point : (%d,%d)", static_cast<int>(i % m.width),
                          static_cast<int>(i / m.width));
            return text;
        }
    }
    // The colour has no pixel.
    return {};
}

} // namespace dralo
