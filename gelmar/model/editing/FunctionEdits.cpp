// Function names, shapes, parameters, inserts and reference clearing.
#include "gelmar/model/editing/FunctionEdits.h"

#include "common/core/NumberText.h"
#include "gelmar/model/editing/CellEntry.h"
#include "gelmar/model/editing/ListEdits.h"
#include "gelmar/model/functions/FunctionServices.h"
#include "gelmar/model/store/EngineHost.h"
#include "platform/core/Ascii.h"

#include <cstdio>
#include <cstring>

namespace gelmar {

namespace {

// Keeps the name, clears everything else.
void ClearKeepingName(FunctionRecord& r)
{
    // The name is copied out first because assigning a default record resets every field, the name
    // included.
    const FunctionName name = r.name;
    r = FunctionRecord{};
    r.name = name;
}

bool SameName(const FunctionName& a, const FunctionName& b)
{
    // Case is ignored, so a field holding "t01" matches "T01".
    return platform::EqualAsciiNoCase(a.View(), b.View());
}

bool Reset(FunctionName& field, const FunctionName& name, const char* defaultName)
{
    // Only a field equal to the name is replaced; the bool lets callers OR the results into one
    // flag per list.
    if (!SameName(field, name))
        return false;
    field = FunctionName(defaultName);
    return true;
}

} // namespace

std::size_t CountFunctionsOfLetter(const ModelStore& m, char letter)
{
    std::size_t n = 0;
    for (std::size_t f = 0; f < m.functions.count; ++f)
        n += m.functions[f].name.text[0] == letter;
    return n;
}

bool RenameFunction(ModelStore& m, std::size_t f, std::string_view text, EngineHost& host)
{
    if (f >= m.functions.count)
        return false;
    std::optional<FunctionName> name;
    // An empty text or an unknown letter makes T01 the candidate, which still has to pass the
    // uniqueness test below.
    const char first = text.empty() ? '\0' : platform::AsciiUpper(text[0]);
    if (first == '\0' || !std::strchr(kFunctionLetters, first)) {
        name = NumberedFunctionName('T', 1);
    } else {
        // The rest is copied into a std::string so that ScanInt gets a null-terminated text; "m3"
        // gives 'M' and 3, so M03.
        const std::string rest(text.substr(1));
        const char* p = rest.c_str();
        int number = 0;
        if (common::ScanInt(p, number) && number >= 1 && number <= 99)
            name = NumberedFunctionName(first, number);
    }
    if (name) {
        // The name typed, unless another function carries it.
        FunctionRecord& r = m.functions[f];
        // The candidate is written into the record for a moment so that IsFunctionNameUsed can
        // test it against the other functions. The old name is then put back, so a refusal leaves
        // the record unchanged.
        const FunctionName before = r.name;
        r.name = *name;
        if (IsFunctionNameUsed(m, f))
            name.reset();
        r.name = before;
    }
    if (!name)
        name = FirstFreeFunctionName(m, first && std::strchr(kFunctionLetters, first) ? first : 'T', f);
    if (!name) {
        host.MessageBox(kNoFreeFunctionName, MessageStyle::Ok);
        return false;
    }
    FunctionRecord& r = m.functions[f];
    r.name = *name;
    // Clearing comes after naming because ClearKeepingName keeps whatever name the record holds.
    ClearKeepingName(r);
    return true;
}

int FunctionParameterCount(int shape)
{
    // Indexed by shape; any shape outside 0..6 gives 0.
    static const int counts[] = {0, 1, 4, 5, 6, 4, 4};
    return shape >= 0 && shape < 7 ? counts[shape] : 0;
}

bool StepFunctionShape(ModelStore& m, std::size_t f)
{
    if (f >= m.functions.count)
        return false;
    FunctionRecord& r = m.functions[f];
    const char letter = r.name.text[0];
    // The '\0' test is needed because strchr also finds the terminator, which would make an
    // unnamed function look file-only.
    if (letter != '\0' && std::strchr(kFileOnlyFunctionLetters, letter))
        return false;
    // Steps 5 to 6 and 6 back to 0.
    r.shape = static_cast<std::uint8_t>(r.shape >= 6 ? 0 : r.shape + 1);
    return true;
}

bool EditFunctionParameter(ModelStore& m, std::size_t f, int parameter, std::string_view text)
{
    // Any of the six parameters can be set, whatever the shape's count.
    if (f >= m.functions.count || parameter < 0 || parameter >= 6)
        return false;
    const std::optional<float> v = ReadCellFloat(text);
    if (!v)
        return false;
    m.functions[f].params[parameter] = *v;
    return true;
}

bool CanInsertFunction(const ModelStore& m, std::size_t focus)
{
    // An empty list always allows an insert, whatever the focus.
    if (m.functions.count == 0)
        return true;
    if (focus >= m.functions.count || m.functions.count >= ListLimit(ModelList::Functions))
        return false;
    // 99 is the count of two-digit numbers 01..99 per letter.
    return CountFunctionsOfLetter(m, m.functions[focus].name.text[0]) < 99;
}

std::optional<std::size_t> InsertFunction(ModelStore& m, std::size_t focus, bool after, EngineHost& host)
{
    const bool first = m.functions.count == 0;
    std::optional<FunctionName> name;
    std::size_t at = 0;
    if (first) {
        name = NumberedFunctionName('T', 1);
    } else {
        // A focus past the end is clamped to the last function.
        focus = std::min<std::size_t>(focus, m.functions.count - 1u);
        name = FirstFreeFunctionName(m, m.functions[focus].name.text[0]);
        // With focus 2, inserting after goes to index 3, before to 2.
        at = after ? focus + 1 : focus;
    }
    if (!name) {
        host.MessageBox(kNoFreeFunctionName, MessageStyle::Ok);
        return std::nullopt;
    }
    // When the list insert fails, nothing is inserted or named.
    if (!InsertListRecord(m, ModelList::Functions, at, host))
        return std::nullopt;
    m.functions[at].name = *name;
    return at;
}

ClearedReferences ClearFunctionReferences(ModelStore& m, const FunctionName& name)
{
    ClearedReferences cleared;
    // An empty name is never matched, so empty fields are not reset.
    if (name.IsNone())
        return cleared;
    for (ColourRecord& c : m.colours) {
        // any collects this colour's resets; cleared.colours becomes true once any colour changed.
        bool any = false;
        any |= Reset(c.lambdaFunc, name, "L00");
        any |= Reset(c.lambda2Func, name, "M00");
        any |= Reset(c.heatCapacityFunc, name, "C00");
        any |= Reset(c.temperatureFunc, name, "T00");
        any |= Reset(c.hGlobalFunc, name, "H00");
        any |= Reset(c.fluxFunc, name, "I00");
        any |= Reset(c.airTemperatureFunc, name, "T00");
        any |= Reset(c.hConvectiveFunc, name, "H00");
        any |= Reset(c.qConvectiveFunc, name, "P00");
        any |= Reset(c.radiantTemperatureFunc, name, "T00");
        any |= Reset(c.reflectionFunc, name, "R00");
        any |= Reset(c.transmissionFunc, name, "S00");
        any |= Reset(c.emissivityFunc, name, "E00");
        cleared.colours |= any;
    }
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.nodeBcs.count); ++n) {
        NodeBcRecord& r = m.nodeBcs[n];
        cleared.nodeBcs |= Reset(r.temperatureFunc, name, "T00");
        cleared.nodeBcs |= Reset(r.powerFunc, name, "P00");
    }
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.borderBcs.count); ++n) {
        BorderFaceBcRecord& r = m.borderBcs[n];
        cleared.borderBcs |= Reset(r.temperatureFunc, name, "T00");
        cleared.borderBcs |= Reset(r.fluxFunc, name, "I00");
    }
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.materialBcs.count); ++n) {
        MaterialBcRecord& r = m.materialBcs[n];
        cleared.materialBcs |= Reset(r.temperatureFunc, name, "T00");
        cleared.materialBcs |= Reset(r.powerFunc, name, "P00");
    }
    // Only the first ventFlowCount flows are visited.
    for (int n = 0; n < m.ventFlowCount; ++n)
        cleared.ventFlows |= Reset(m.ventFlows[static_cast<std::size_t>(n)].flowFunc, name, "V00");
    return cleared;
}

} // namespace gelmar
