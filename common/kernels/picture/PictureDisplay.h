// What the graphic output window of a block program keeps between pictures
// and its commands change: the fill, the line and legend toggles, the
// temperature and heat-flux ranges with the pens of their levels, the single
// value, the object and grid pens and the decimals of the labels; and when
// the line and fill commands can be given. The fill
// is the program's own enumeration, which names at least Materials,
// Patterns, BCs, Temperatures, Isofluxes and Off; the command numbers are
// the program's.
#pragma once
#include "common/kernels/picture/LinePlotter.h"

#include <iterator>

namespace kernels {

// Lower and upper limit, first and second increment (the second a multiple
// of the first) and the pens of the two kinds of level.
struct LevelRange {
    float lower = 0.0f, upper = 20.0f;
    float inc = 1.0f, inc2 = 5.0f;
    LinePen firstPen, secondPen;
};

template <class Fill> struct PictureDisplay {
    Fill fill = Fill::Materials;
    bool objectLines = true;
    bool gridLines = false;
    bool isothermalLines = false;
    bool isofluxLines = false;
    bool legend = true;
    bool profile = false;

    LevelRange temperature;
    LevelRange flux{0.0f, 50.0f, 1.0f, 5.0f, {}, {}};
    float singleValue = 0.0f;
    LinePen singlePen{0x0000FF, 0};
    LinePen objectPen{0x000000, 1};
    LinePen gridPen{0xC0C0C0, 1};
    int temperatureDecimals = 2;
    int fluxDecimals = 2;
};

// The program's numbers of the toggle and fill commands.
struct DisplayCommandIds {
    // Object, grid and isothermal lines: three numbers in a row.
    unsigned firstLines = 0;
    unsigned isofluxLines = 0;
    unsigned legend = 0;
    unsigned profile = 0;
    // Materials, Patterns, BCs, Temperatures, Isofluxes and Off: six
    // numbers in a row.
    unsigned firstFill = 0;
};

enum class DisplayToggled {
    None,  // the command toggles nothing here
    Lines, // a line overlay
    Panes, // the legend or the profile: the panes are laid out again
};

// Flips the toggle of the command.
template <class Fill>
DisplayToggled ToggleDisplay(const DisplayCommandIds& ids, unsigned id, PictureDisplay<Fill>& d)
{
    if (id == ids.firstLines)
        d.objectLines = !d.objectLines;
    else if (id == ids.firstLines + 1)
        d.gridLines = !d.gridLines;
    else if (id == ids.firstLines + 2)
        d.isothermalLines = !d.isothermalLines;
    else if (id == ids.isofluxLines)
        d.isofluxLines = !d.isofluxLines;
    else if (id == ids.legend)
        d.legend = !d.legend;
    else if (id == ids.profile)
        d.profile = !d.profile;
    else
        return DisplayToggled::None;
    return id == ids.legend || id == ids.profile ? DisplayToggled::Panes : DisplayToggled::Lines;
}

// The fill of the command; any other command (the Off command among them)
// turns the fill off.
template <class Fill> Fill FillOfCommand(const DisplayCommandIds& ids, unsigned id)
{
    constexpr Fill kFills[] = {Fill::Materials, Fill::Patterns, Fill::BCs, Fill::Temperatures,
                               Fill::Isofluxes};
    if (id >= ids.firstFill && id - ids.firstFill < std::size(kFills))
        return kFills[id - ids.firstFill];
    return Fill::Off;
}

// What a line or fill command needs to be enabled.
struct DisplayNeeds {
    // Results to show.
    bool results = false;
    // The perspective: a section draws none of it.
    bool perspective = false;
    // A section.
    bool section = false;

    bool MetBy(bool inSection, bool withResults) const
    {
        return (withResults || !results) && !(perspective && inSection) && (inSection || !section);
    }
};

// The needs of the object, grid, isothermal and isoflux lines and of the six
// fills: the isotherms and the temperatures need results, the isofluxes
// results and the perspective, the patterns a section and the boundary
// conditions the perspective. False for any other command.
inline bool StandardDisplayNeeds(const DisplayCommandIds& ids, unsigned id, DisplayNeeds& needs)
{
    // Materials, Patterns, BCs, Temperatures, Isofluxes, Off.
    constexpr DisplayNeeds kFillNeeds[] = {{}, {false, false, true}, {false, true, false},
                                           {true, false, false}, {true, true, false}, {}};
    if (id == ids.firstLines || id == ids.firstLines + 1)
        needs = {};
    else if (id == ids.firstLines + 2)
        needs = {true, false, false};
    else if (id == ids.isofluxLines)
        needs = {true, true, false};
    else if (id >= ids.firstFill && id - ids.firstFill < std::size(kFillNeeds))
        needs = kFillNeeds[id - ids.firstFill];
    else
        return false;
    return true;
}

// The rule of those commands over a display: enable comes in as the
// program's base rule and is narrowed to where the needs are met; a line is
// checked while it is on, a fill while it is the display's. False for any
// other command.
template <class Fill>
bool DisplayCommandState(const DisplayCommandIds& ids, unsigned id, const PictureDisplay<Fill>& d, bool section,
                         bool results, bool& enable, int& check)
{
    DisplayNeeds needs;
    if (!StandardDisplayNeeds(ids, id, needs))
        return false;
    enable = enable && needs.MetBy(section, results);
    if (id == ids.firstLines)
        check = d.objectLines;
    else if (id == ids.firstLines + 1)
        check = d.gridLines;
    else if (id == ids.firstLines + 2)
        check = d.isothermalLines;
    else if (id == ids.isofluxLines)
        check = d.isofluxLines;
    else
        check = d.fill == FillOfCommand<Fill>(ids, id);
    return true;
}

} // namespace kernels
