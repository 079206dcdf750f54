// The display toggles and the fill commands of a block program's graphic
// output: each command flips its own toggle and no other, says whether the
// panes are laid out again, and picks its fill; commands that are not the
// program's toggles change nothing, and other fill commands turn the fill
// off. The line and fill commands are enabled only where the picture can
// show them and checked where they are shown.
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

TEST(PictureDisplay, LinesAndFillsAreEnabledWhereThePictureShowsThemAndCheckedWhereShown)
{
    PictureDisplay<Fill> d;
    d.fill = Fill::Temperatures;
    d.gridLines = true;
    struct Case {
        unsigned id;
        // Enabled in the perspective and in a section, with and without
        // results.
        bool perspectiveResults, perspectiveNone, sectionResults, sectionNone;
        int check;
    };
    const Case cases[] = {
        {501, true, true, true, true, 1},     // object lines
        {502, true, true, true, true, 1},     // grid lines
        {503, true, false, true, false, 0},   // isothermal lines
        {610, true, false, false, false, 0},  // isoflux lines
        {300, true, true, true, true, 0},     // Materials
        {301, false, false, true, true, 0},   // Patterns
        {302, true, true, false, false, 0},   // BCs
        {303, true, false, true, false, 1},   // Temperatures
        {304, true, false, false, false, 0},  // Isofluxes
        {305, true, true, true, true, 0},     // Off
    };
    for (const Case& c : cases) {
        const bool expected[4] = {c.perspectiveResults, c.perspectiveNone, c.sectionResults, c.sectionNone};
        for (int k = 0; k < 4; ++k) {
            const bool section = k >= 2, results = k % 2 == 0;
            bool enable = true;
            int check = -1;
            ASSERT_TRUE(DisplayCommandState(kIds, c.id, d, section, results, enable, check)) << c.id;
            EXPECT_EQ(enable, expected[k]) << c.id << " case " << k;
            EXPECT_EQ(check, c.check) << c.id;
            // A base rule that bars the command keeps it barred.
            enable = false;
            DisplayCommandState(kIds, c.id, d, section, results, enable, check);
            EXPECT_FALSE(enable) << c.id;
        }
    }
    // The legend, the profile and the numbers beside the lines' and fills'
    // have rules of their own: untouched.
    for (unsigned id : {505u, 720u, 500u, 504u, 306u, 0u}) {
        bool enable = true;
        int check = -1;
        EXPECT_FALSE(DisplayCommandState(kIds, id, d, false, true, enable, check)) << id;
        EXPECT_TRUE(enable);
        EXPECT_EQ(check, -1);
    }
}

} // namespace
} // namespace kernels
