// Listing test support.
#include "ListingSupport.h"

#include "platform/core/StringTable.h"

#include <gtest/gtest.h>

#include <sstream>

namespace parven::test {

void LoadParvenStrings()
{
    // The static local runs the lambda only on the first call, so the file is loaded once per test
    // process; a failed load reports the loader's error once through EXPECT_TRUE, and each later
    // call still fails its own test through ASSERT_TRUE on the stored result.
    static const bool loaded = [] {
        std::string error;
        const bool ok = platform::Strings().LoadEnglishFile(
            std::string(SUITE_SOURCE_DIR) + "/resources/parven/Parven.str", &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }();
    ASSERT_TRUE(loaded);
}

ShapeModel NewModel()
{
    ShapeModel m;
    ResetModel(m, ProgramParameters{}, DefaultColourTable());
    m.dataFilePath = "/data/wall.pvn";
    m.settings.scal = 0.01f;
    return m;
}

void SetAxis(ShapeModel& m, int axis, const std::vector<float>& widths)
{
    // Capacity only grows here: a shorter width list keeps the current capacity, and widths past
    // the new n keep whatever values they held.
    if (m.gridCapacity < widths.size()) {
        EXPECT_TRUE(SetGridCapacity(m, widths.size()));
    }
    GridAxis& a = m.axes[std::size_t(axis)];
    a.n = static_cast<std::uint16_t>(widths.size());
    std::copy(widths.begin(), widths.end(), a.widths.begin());
    // The axis coordinates are rebuilt from the new widths so they agree with the new n.
    ComputeAxisCoordinates(a);
}

BlockRecord& AddBlock(ShapeModel& m, int colour, BlockKind kind)
{
    const std::size_t n = m.blocks.count;
    // A full block array grows by ten records at a time; while there is room, no allocation
    // happens.
    if (n == m.blocks.capacity) {
        EXPECT_TRUE(GrowBlockArray(m, n + 10));
    }
    // The count is raised before InitBlock and the indexing, so index n lies within the count when
    // the new record is set up.
    m.blocks.count = static_cast<std::uint32_t>(n + 1);
    m.currentColour = static_cast<std::uint8_t>(colour);
    InitBlock(m, n);
    BlockRecord& b = m.blocks[n];
    b.kind = kind;
    return b;
}

ColourRecord& UseColour(ShapeModel& m, int n, ColourType type, const std::string& name)
{
    ColourRecord& c = m.colours[std::size_t(n)];
    c.inUse = 1;
    c.type = type;
    c.name = name;
    return c;
}

std::string PlainText(const std::function<void(common::ReportSink&)>& listing)
{
    common::ReportTextSink out(true);
    listing(out);
    return out.Str();
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each '\n', so a trailing newline adds no empty last line, but the listing's
    // leading "\n" and any blank line in the middle each give an empty string: "\nA\n" splits into
    // {"", "A"}.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace parven::test
