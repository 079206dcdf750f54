// The material colours and the colour scales.
#include "novelk/model/files/ColourFiles.h"

#include "novelk/model/store/Errors.h"

namespace novelk {

void LoadMaterialColours(ModelStore& m, const std::string& programFolder)
{
    // Every record is reset first, so a colour the file gives no value for ends up with the
    // default record instead of the previous model's colour.
    for (ColourRecord& c : m.colours)
        c = ColourRecord{};
    const auto colours = common::ReadMaterialColourFile(common::JoinPath(programFolder, "MatColor.rgb"));
    for (std::size_t n = 0; n < colours.size(); ++n)
        if (colours[n])
            SetDisplayColour(m.colours[n], GetRValue(*colours[n]), GetGValue(*colours[n]),
                             GetBValue(*colours[n]));
}

void LoadColourScale(const std::string& programFolder, bool grey, common::ColourScale& scale)
{
    try {
        common::LoadProgramColourScale(programFolder, grey, scale);
    } catch (const common::EngineError& e) {
        // The library's error is rethrown as the engine's own EngineError built from it, so
        // callers of this file catch a single error type.
        throw EngineError(e);
    }
}

} // namespace novelk
