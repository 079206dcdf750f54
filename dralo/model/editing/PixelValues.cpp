// Pixel-value conversion.
#include "dralo/model/editing/PixelValues.h"

#include "common/core/KeywordLineReader.h"
#include "common/core/NumberText.h"
#include "dralo/model/store/EngineHost.h"
#include "dralo/model/store/Errors.h"

namespace dralo {

// -1 marks values without an entry. A line that does not parse as two numbers in 0..255 is skipped
// without a message, and a later line for the same value replaces an earlier one. An unopened file
// throws FileOpen, and a refused line throws Syntax with the reader's line count.
void ConvertPixelValues(const std::string& path, PixelValueMap& map)
{
    map.fill(-1);
    common::KeywordLineReader reader;
    if (!reader.Open(path))
        throw EngineError::FileOpen(path);
    int key = -1;
    for (;;) {
        const common::LineStatus st = reader.ReadKeywordLine({}, 0, key);
        if (st == common::LineStatus::End)
            break;
        if (st == common::LineStatus::Refused)
            throw EngineError::Syntax(path, reader.LineCounter());
        const char* p = reader.Value();
        int from = 0, to = 0;
        if (common::ScanInt(p, from) && common::ScanInt(p, to) && from >= 0 && from <= 255 && to >= 0 && to <= 255)
            map[static_cast<std::size_t>(from)] = to;
    }
}

// The map is completed in place. Values without an entry take the lowest numbers that no entry
// uses, in increasing order. Example: only 0 maps to 5. Then 1 becomes 0, 2 becomes 1, up to 5
// becoming 4, and 6 skips the taken 5 to become 6.
void ApplyPixelValueMap(BitmapModel& m, PixelValueMap& map)
{
    std::array<bool, kColourCount> target{};
    for (int v : map)
        if (v >= 0)
            target[static_cast<std::size_t>(v)] = true;
    // Values without an entry are as many as the numbers no entry takes,
    // so each finds one.
    int next = 0;
    for (int& v : map) {
        if (v >= 0)
            continue;
        while (target[static_cast<std::size_t>(next)])
            ++next;
        v = next;
        target[static_cast<std::size_t>(next)] = true;
    }
    for (std::uint8_t& p : m.pixels)
        p = static_cast<std::uint8_t>(map[p]);
}

bool ConvertPixelValuesCommand(EditSession& s, const std::string& path)
{
    PixelValueMap map;
    try {
        // The map is applied only after the whole file has been read, so a read error caught here
        // leaves the pixels untouched.
        ConvertPixelValues(path, map);
    } catch (const common::EngineError& e) {
        s.host.MessageBox(e.Message(), MessageStyle::Ok);
        return false;
    }
    ApplyPixelValueMap(s.model, map);
    RefreshViewsAfterEdit(s, 0);
    return true;
}

} // namespace dralo
