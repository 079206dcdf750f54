// The choices a click in a Colours table opens over a colour: its display
// colour (the full colour dialog), its pattern (the main frame's Patterns
// dialog) and a cavity's two emissivities (kept in the colour's name). Each
// returns nothing, or false, when the choice is cancelled or changes nothing.
#pragma once
#include "platform/ui/Defs.h"

#include <cstdint>
#include <optional>
#include <string>

namespace common {

// The colour chosen, starting from `current`.
std::optional<COLORREF> ChooseDisplayColour(COLORREF current);

// A colour record's display colour chosen (red, green and blue of the record
// and the packed display colour set).
template <class ColourRecord> bool ChooseRecordColour(ColourRecord& c)
{
    const std::optional<COLORREF> rgb = ChooseDisplayColour(c.displayColour);
    if (!rgb)
        return false;
    c.red = static_cast<std::uint8_t>(GetRValue(*rgb));
    c.green = static_cast<std::uint8_t>(GetGValue(*rgb));
    c.blue = static_cast<std::uint8_t>(GetBValue(*rgb));
    c.displayColour = *rgb;
    return true;
}

// The pattern chosen, starting from `current`; nothing without a main frame.
std::optional<int> ChoosePattern(int current);

template <class Number> bool ChoosePatternOf(Number& pattern)
{
    const std::optional<int> chosen = ChoosePattern(static_cast<int>(pattern));
    if (chosen)
        pattern = static_cast<Number>(*chosen);
    return chosen.has_value();
}

// The emissivities of a cavity colour's two sides, read from and written back
// into its name, in the program's dialog `templateId` with the edits of the
// two sides.
bool ChooseCavityEmissivities(std::string& name, UINT templateId, UINT side1Id, UINT side2Id);

} // namespace common
