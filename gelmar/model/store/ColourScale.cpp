// Gelmar's colour scale and colour files over the shared readers.
#include "gelmar/model/store/ColourScale.h"

#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"

namespace gelmar {

// The shared reader throws the kit's common::EngineError, which is rewrapped here as Gelmar's
// EngineError built from it, so callers that catch only Gelmar's error type still see a missing or
// bad scale file.
void LoadColourScale(const std::string& programFolder, bool grey, ColourScale& scale)
{
    try {
        common::LoadProgramColourScale(programFolder, grey, scale);
    } catch (const common::EngineError& e) {
        throw EngineError(e);
    }
}

void LoadMaterialColours(ModelStore& m, const std::string& programFolder)
{
    // Every record is reset before reading, so a colour that the file leaves out, or a missing
    // file, ends with the defaults rather than with values from an earlier model.
    for (ColourRecord& c : m.colours)
        c = ColourRecord{};
    const auto colours = common::ReadMaterialColourFile(JoinPath(programFolder, "MatColor.rgb"));
    // Index n of the result is the colour number, and only the entries the reader gave a value are
    // applied.
    for (std::size_t n = 0; n < colours.size(); ++n)
        if (colours[n])
            SetDisplayColour(m.colours[n], GetRValue(*colours[n]), GetGValue(*colours[n]),
                             GetBValue(*colours[n]));
}

} // namespace gelmar
