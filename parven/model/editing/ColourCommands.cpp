// The Colours table's commands.
#include "parven/model/editing/ColourCommands.h"

#include "common/core/KeyedLineWriter.h"
#include "common/core/LoadedMaterial.h"
#include "common/kernels/ColourRows.h"
#include "parven/model/editing/SplitColour.h"
#include "parven/model/radiation/SurfaceRules.h"
#include "parven/model/store/ColourQueries.h"
#include "parven/model/store/Errors.h"

#include <cmath>

namespace parven {

namespace {

// Every command here that takes a colour index checks it first; an index outside 0..kColourCount-1
// returns before the model is touched.
bool ValidColour(int colour)
{
    return colour >= 0 && colour < kColourCount;
}

// Unchecked indexing: every caller has passed ValidColour before this.
ColourRecord& Colour(ShapeModel& m, int colour)
{
    return m.colours[std::size_t(colour)];
}

// The field of number column 8..19.
float ColourRecord::*NumberField(int column)
{
    // Indexed by column - 8, so the order must follow the columns: lamb is column 8 and con3
    // column 19; column 11, for example, gives kFields[3], hglo.
    static float ColourRecord::*const kFields[] = {
        &ColourRecord::lamb, &ColourRecord::epsi, &ColourRecord::temp, &ColourRecord::hglo,
        &ColourRecord::flux, &ColourRecord::tair, &ColourRecord::hcon, &ColourRecord::qcon,
        &ColourRecord::trad, &ColourRecord::con1, &ColourRecord::con2, &ColourRecord::con3};
    // Mesh size is the one number column outside the run. Columns 0..5, 7 and past 19 give null,
    // which SetColourNumber takes as no edit and ColourNumber as 0.
    if (column == 6)
        return &ColourRecord::meshSize;
    return column >= 8 && column <= 19 ? kFields[column - 8] : nullptr;
}

// The material side of the types; CycleColourType compares both ends of a step with this to report
// a crossing.
bool IsMaterialType(int type)
{
    return type == MATERIAL || type == EQUIMAT || type == TRANSMAT;
}

} // namespace

bool IsColourListed(const ShapeModel& m, int colour, int mode)
{
    if (!ValidColour(colour))
        return false;
    const ColourRecord& c = m.colours[std::size_t(colour)];
    // Any mode other than kListAll and kListPresent, kListDefined among them, lists a colour whose
    // record IsColourRowNonDefault reports as changed.
    return mode == kListAll || (mode == kListPresent ? c.inUse != 0 : IsColourRowNonDefault(c));
}

int ColourOfRow(const ShapeModel& m, int mode, int row)
{
    // seen++ compares before counting, so row 0 returns the first listed colour; with colours 3
    // and 7 listed, row 1 gives 7, and a negative row or one at or past the listed count gives -1.
    for (int colour = 0, seen = 0; colour < kColourCount; ++colour)
        if (IsColourListed(m, colour, mode) && seen++ == row)
            return colour;
    return -1;
}

int RowOfColour(const ShapeModel& m, int mode, int colour)
{
    if (!IsColourListed(m, colour, mode))
        return -1;
    int row = 0;
    // The row is the count of listed colours below: with 3 and 7 listed, colour 7 gives row 1, the
    // inverse of ColourOfRow.
    for (int c = 0; c < colour; ++c)
        row += IsColourListed(m, c, mode);
    return row;
}

int ListedColourCount(const ShapeModel& m, int mode)
{
    int n = 0;
    for (int colour = 0; colour < kColourCount; ++colour)
        n += IsColourListed(m, colour, mode);
    return n;
}

std::string ColourRuleText(const ColourRecord& c)
{
    const char* name = kernels::RuleName(c.type, c.rule);
    // RuleName returns null for a type without rules or a rule outside its list; a std::string
    // cannot be built from null, hence the empty text.
    return name ? name : "";
}

bool CycleColourType(ShapeModel& m, int colour)
{
    if (!ValidColour(colour))
        return false;
    ColourRecord& c = Colour(m, colour);
    const int before = c.type;
    c.type = kernels::NextColourType(c.type);
    // Only MATERIAL and TRANSMAT keep their rule through the step; any other new type gets rule 0.
    if (c.type != MATERIAL && c.type != TRANSMAT)
        c.rule = 0;
    // A step from EQUIMAT to a boundary type gives true; one from MATERIAL to EQUIMAT gives false.
    return IsMaterialType(before) != IsMaterialType(c.type);
}

bool CycleColourRule(ShapeModel& m, int colour)
{
    if (!ValidColour(colour))
        return false;
    ColourRecord& c = Colour(m, colour);
    // A null name for rule 0 is taken as a type without rules; rule is then left as it is.
    if (!kernels::RuleName(c.type, 0))
        return false;
    // With LastRule 3 the rules go 0, 1, 2, 3, 0; a negative or out-of-list rule also restarts at
    // 0.
    c.rule = c.rule < 0 || c.rule >= kernels::LastRule(c.type) ? 0 : c.rule + 1;
    return true;
}

void ToggleRasterMode(ShapeModel& m, int colour)
{
    if (ValidColour(colour))
        Colour(m, colour).swell = Colour(m, colour).swell ? 0 : 1;
}

void PickColour(ShapeModel& m, int colour, int red, int green, int blue)
{
    if (ValidColour(colour))
        SetDisplayColour(Colour(m, colour), red & 0xFF, green & 0xFF, blue & 0xFF);
}

EditResult SetColourPattern(ShapeModel& m, int colour, int pattern)
{
    if (!ValidColour(colour) || pattern < 0)
        return EditResult::Unchanged();
    // A negative pattern was refused without a message above; 0 is stored as 1.
    Colour(m, colour).pattern = pattern < 1 ? 1 : pattern;
    return {};
}

EditResult SetColourName(ShapeModel& m, int colour, const std::string& name)
{
    if (!ValidColour(colour))
        return EditResult::Unchanged();
    if (!common::TextValueFits(name))
        return EditResult::Refused(common::kTextValueDoesNotFit);
    Colour(m, colour).name = name;
    return {};
}

EditResult SetColourNumber(ShapeModel& m, int colour, int column, double value)
{
    float ColourRecord::*field = NumberField(column);
    if (!ValidColour(colour) || !field)
        return EditResult::Unchanged();
    // The checks run in this order, so a NaN mesh size gets the width message and a negative
    // lambda the conductivity one.
    if (column == 6 && !IsValidWidth(value))
        return EditResult::Refused(kWidthNotPositive);
    if (column == 8 && value < 0)
        return EditResult::Refused(kConductivityNotPositive);
    // The negated test also refuses NaN, as every comparison with NaN is false; the bound is the
    // largest finite float, so the cast below cannot give infinity.
    if (!(std::fabs(value) <= 3.4028234663852886e38))
        return EditResult::Refused("The value must be a finite number.");
    Colour(m, colour).*field = static_cast<float>(value);
    return {};
}

float ColourNumber(const ColourRecord& c, int column)
{
    float ColourRecord::*field = NumberField(column);
    return field ? c.*field : 0.0f;
}

bool ColumnChangesMesh(int column)
{
    return column == 2 || column == 6;
}

EditResult MakePropertyGlobal(ShapeModel& m, int colour, int column)
{
    if (!ValidColour(colour) || column < 2 || column > 19)
        return EditResult::Unchanged();
    // A copy: the source colour is itself in m.colours, and the loop overwrites it before reaching
    // later colours.
    const ColourRecord source = Colour(m, colour);
    float ColourRecord::*field = NumberField(column);
    for (ColourRecord& c : m.colours) {
        switch (column) {
        case 2:
            c.type = source.type;
            break;
        case 3:
            c.rule = source.rule;
            break;
        case 4:
            c.name = source.name;
            break;
        case 5:
            c.pattern = source.pattern;
            break;
        case 7:
            c.swell = source.swell;
            break;
        default:
            // Reached for 6 and 8..19 only, the columns for which NumberField gives a field.
            c.*field = source.*field;
            break;
        }
    }
    return {};
}

EditResult LoadMaterial(ShapeModel& m, int colour, const std::string& name, int pattern, double lambda,
                        bool& changeFlag)
{
    changeFlag = false;
    if (!ValidColour(colour))
        return EditResult::Unchanged();
    // The conductivity as the colour keeps it: 0 is a material that passes no heat.
    const float conductivity = static_cast<float>(lambda);
    // A refusal returns before any field is written, with changeFlag already false.
    if (std::string refused = common::MaterialRefusal(name, pattern, conductivity); !refused.empty())
        return EditResult::Refused(refused);
    ColourRecord& c = Colour(m, colour);
    // Taken before type is overwritten; loading onto a MATERIAL or EQUIMAT colour leaves the flag
    // false.
    changeFlag = c.type != MATERIAL && c.type != EQUIMAT;
    c.type = MATERIAL;
    c.rule = 0;
    c.name = name;
    c.pattern = pattern > 0 ? pattern : 1;
    c.lamb = conductivity;
    return {};
}

bool RecalcCenValues(ShapeModel& m, const MeshState& mesh, bool resultsLoaded)
{
    return ApplySurfaceRules(m, mesh, resultsLoaded);
}

EditResult SplitColourCommand(ShapeModel& m, MeshState& mesh, EngineHost& host, int colour, int firstNew,
                              double minimumVolume)
{
    if (!ValidColour(colour) || !ValidColour(firstNew) || !Colour(m, colour).inUse)
        return EditResult::Unchanged();
    // Written negated so that NaN is refused too.
    if (!(minimumVolume >= 0 && std::isfinite(minimumVolume)))
        return EditResult::Refused("The minimum volume must not be negative.");
    // Stored before the split runs, so the values stay even when SplitColour throws and the
    // command is refused.
    m.session.splitFirstColour = firstNew;
    m.session.splitMinimumVolume = minimumVolume;
    try {
        SplitColour(m, mesh, host, colour, firstNew);
    } catch (const EngineError& e) {
        // Only EngineError becomes a refusal; other exceptions leave this function.
        return EditResult::Refused(e.Message());
    }
    return {};
}

} // namespace parven
