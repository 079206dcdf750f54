// Names and fields shared by Parven's listings.
#include "parven/graphics/core/ListingFields.h"

#include "common/core/ListingText.h"
#include "parven/model/store/CoordinateText.h"
#include "platform/core/StringTable.h"

#include <array>
#include <filesystem>
#include <span>

namespace parven {

namespace {

constexpr unsigned IDS_DATA_FILE = 501;

// Entry i is the name of colour type i, so the order follows the type numbering.
constexpr std::array<std::string_view, kColourTypeCount> kTypeNames = {
    "MATERIAL", "BC_SIMPL", "BC_FREE", "BC_SKY", "BC_NOSKY", "EQUIMAT", "BC_FRE_S", "TRANSMAT"};

constexpr std::string_view kSimpleRules[] = {"NIHIL", "HI_NORML", "HI_REDUC", "HE"};
constexpr std::string_view kFreeRules[] = {"NIHIL",    "CEN_Xy_I", "CEN_Xz_I", "CEN_Yx_I",
                                           "CEN_Yz_I", "CEN_Zx_I", "CEN_Zy_I", "CEN_CON"};
constexpr std::string_view kSkyRules[] = {"NIHIL", "CEN_CON", "TEMP", "FLUX"};
constexpr std::string_view kEquimatRules[] = {"NIHIL",    "CEN_Xy_I", "CEN_Xz_I", "CEN_Yx_I", "CEN_Yz_I",
                                              "CEN_Zx_I", "CEN_Zy_I", "CEN_Xy_E", "CEN_Xz_E", "CEN_Yx_E",
                                              "CEN_Yz_E", "CEN_Zx_E", "CEN_Zy_E"};

// Types that share a rule list map to the same array. MATERIAL, TRANSMAT and unknown types get an
// empty span, so none of their rules has a name.
std::span<const std::string_view> RuleNames(int type)
{
    switch (type) {
    case BC_SIMPL:
    case BC_FRE_S:
        return kSimpleRules;
    case BC_FREE:
        return kFreeRules;
    case BC_SKY:
    case BC_NOSKY:
        return kSkyRules;
    case EQUIMAT:
        return kEquimatRules;
    default:
        return {};
    }
}

} // namespace

std::string_view ColourTypeName(int type)
{
    // The range check keeps a type outside 0..7 from indexing past the array.
    return type >= 0 && type < kColourTypeCount ? kTypeNames[std::size_t(type)] : std::string_view();
}

std::string_view SurfaceRuleName(int type, int rule)
{
    // The data file admits rules 0..12 for every type: a rule past the
    // type's list has no name.
    const std::span<const std::string_view> names = RuleNames(type);
    // For example, BC_FREE with rule 7 gives "CEN_CON", and BC_SIMPL with rule 7 gives "" because
    // its list has four names.
    return rule >= 0 && std::size_t(rule) < names.size() ? names[std::size_t(rule)] : std::string_view();
}

std::string ListingString(unsigned id)
{
    return platform::LoadString(id);
}

std::string DataFileName(const ShapeModel& m)
{
    // Only the stem is kept, so a path ending in wall.dat gives "wall.pvn".
    return std::filesystem::path(m.dataFilePath).stem().string() + ".pvn";
}

std::string DataFileLine(const ShapeModel& m)
{
    return platform::LoadString(IDS_DATA_FILE) + ": " + DataFileName(m) + "\n\n";
}

void WriteListingHead(common::ReportSink& out, unsigned titleId, const ShapeModel& m)
{
    out.Title(platform::LoadString(titleId));
    out.Text(DataFileLine(m));
}

std::string Field(std::string text, std::size_t n)
{
    // PadLineToColumn edits the by-value copy in place, and that copy is returned.
    common::PadLineToColumn(text, n);
    return text;
}

std::string ColourNumberAndType(int n, const ColourRecord& c)
{
    return Field(common::FormatInt(n), 3) + "  " + Field(std::string(ColourTypeName(c.type)), 8);
}

std::string ColourNameField(const ColourRecord& c)
{
    // The name is cut to 15 first. Its blanks then become underscores, so the field reads as one
    // word.
    std::string name = common::CutText(c.name, 15);
    common::UnderscoreBlanks(name);
    return "  " + Field(std::move(name), 15);
}

std::string UnitColumn(const ShapeModel& m)
{
    return common::UnitLabelColumn(FormatGridUnitLabel(m.settings));
}

} // namespace parven
