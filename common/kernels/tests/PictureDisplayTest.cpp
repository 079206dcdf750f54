// The display toggles and the fill commands of a block program's graphic
// output: each command flips its own toggle and no other, says whether the
// panes are laid out again, and picks its fill; commands that are not the
// program's toggles change nothing, and other fill commands turn the fill
// off.
#include "common/kernels/picture/PictureDisplay.h"

#include <gtest/gtest.h>

namespace kernels {
namespace {

enum class Fill { Materials, Patterns, BCs, Temperatures, Isofluxes, Extra, Off };

// The lines 501..503, the fills 300..305, the others apart.
constexpr DisplayCommandIds kIds = {501, 610, 505, 720, 300};

struct Toggles {
    bool object, grid, isotherm, isoflux, legend, profile;
    bool operator==(const Toggles&) const = default;
};

Toggles TogglesOf(const PictureDisplay<Fill>& d)
{
    return {d.objectLines, d.gridLines, d.isothermalLines, d.isofluxLines, d.legend, d.profile};
}

TEST(PictureDisplay, EachToggleFlipsItsOwn)
{
    const PictureDisplay<Fill> start;
    struct Case {
        unsigned id;
        DisplayToggled toggled;
        Toggles after;
    };
    const Case cases[] = {
        {501, DisplayToggled::Lines, {false, false, false, false, true, false}},
        {502, DisplayToggled::Lines, {true, true, false, false, true, false}},
        {503, DisplayToggled::Lines, {true, false, true, false, true, false}},
        {610, DisplayToggled::Lines, {true, false, false, true, true, false}},
        {505, DisplayToggled::Panes, {true, false, false, false, false, false}},
        {720, DisplayToggled::Panes, {true, false, false, false, true, true}},
        // Not a toggle: a fill command, the numbers beside the lines', 0.
        {300, DisplayToggled::None, {true, false, false, false, true, false}},
        {500, DisplayToggled::None, {true, false, false, false, true, false}},
        {504, DisplayToggled::None, {true, false, false, false, true, false}},
        {0, DisplayToggled::None, {true, false, false, false, true, false}},
    };
    for (const Case& c : cases) {
        PictureDisplay<Fill> d;
        EXPECT_EQ(ToggleDisplay(kIds, c.id, d), c.toggled) << c.id;
        EXPECT_EQ(TogglesOf(d), c.after) << c.id;
        EXPECT_EQ(d.fill, start.fill) << c.id;
        // A second command flips it back.
        ToggleDisplay(kIds, c.id, d);
        EXPECT_EQ(TogglesOf(d), TogglesOf(start)) << c.id;
    }
}

TEST(PictureDisplay, FillOfEachCommand)
{
    struct Case {
        unsigned id;
        Fill fill;
    };
    const Case cases[] = {
        {300, Fill::Materials},
        {301, Fill::Patterns},
        {302, Fill::BCs},
        {303, Fill::Temperatures},
        {304, Fill::Isofluxes},
        // The Off command and any other number.
        {305, Fill::Off},
        {501, Fill::Off},
        {0, Fill::Off},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillOfCommand<Fill>(kIds, c.id), c.fill) << c.id;
}

} // namespace
} // namespace kernels
