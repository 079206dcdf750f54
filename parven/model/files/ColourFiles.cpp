// The material colours and the colour scales.
#include "parven/model/files/ColourFiles.h"

#include "parven/model/store/Errors.h"

namespace parven {

// Both loaders read from the program folder through the shared common readers, with leading spaces
// skipped. LoadMaterialColours starts from the default table and overwrites only the display
// colours of entries the file supplied. LoadColourScale passes the scale to the common loader.
ColourTable LoadMaterialColours(const std::string& programFolder)
{
    ColourTable table = DefaultColourTable();
    const auto colours = common::ReadMaterialColourFile(common::JoinPath(programFolder, "MatColor.rgb"),
                                                       common::LeadingSpaces::Skip);
    for (std::size_t n = 0; n < colours.size(); ++n)
        if (colours[n])
            SetDisplayColour(table[n], GetRValue(*colours[n]), GetGValue(*colours[n]), GetBValue(*colours[n]));
    return table;
}

void LoadColourScale(const std::string& programFolder, bool grey, common::ColourScale& scale)
{
    try {
        common::LoadProgramColourScale(programFolder, grey, scale, common::LeadingSpaces::Skip);
    } catch (const common::EngineError& e) {
        // A common error is rethrown as this program's EngineError, so callers catch a single
        // type.
        throw EngineError(e);
    }
}

} // namespace parven
