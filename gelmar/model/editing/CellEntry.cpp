// Reading table cells: numbers as the data file's reader reads them, and
// value-or-function entries.
#include "gelmar/model/editing/CellEntry.h"

#include "common/core/NumberText.h"
#include "common/kernels/TableEntries.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/Ascii.h"

namespace gelmar {

std::optional<float> ReadCellFloat(std::string_view text)
{
    const std::string copy(text); // the scanner reads up to a terminating zero
    const char* p = copy.c_str();
    float v = 0;
    if (!common::ScanFloat(p, v))
        return std::nullopt;
    return v;
}

std::optional<int> ReadCellInt(std::string_view text)
{
    return kernels::ReadCellInt(text);
}

bool FunctionExists(const ModelStore& model, std::string_view name)
{
    // Only the first count functions are compared, by exact text, so case matters; the names
    // ReadValueOrFunction builds are already upper-cased.
    for (std::size_t f = 0; f < model.functions.count; ++f)
        if (model.functions[f].name.View() == name)
            return true;
    return false;
}

CellEntry ReadValueOrFunction(std::string_view text, std::string_view letters, const ModelStore& model)
{
    CellEntry entry;
    // Only a three-character text with two digits after its first character is tried as a
    // reference; e.g. "t05" with T among the letters becomes "T05" when such a function exists.
    if (text.size() == 3 && platform::IsAsciiDigit(text[1]) && platform::IsAsciiDigit(text[2])) {
        const char letter = platform::AsciiUpper(text[0]);
        const int number = (text[1] - '0') * 10 + (text[2] - '0');
        const std::string name{letter, text[1], text[2]};
        // number >= 1 turns away the "00" names, so "T00" falls through to the number reading and,
        // failing it, gives Neither.
        if (letters.find(letter) != std::string_view::npos && number >= 1 && FunctionExists(model, name)) {
            entry.kind = CellEntry::Function;
            entry.function = FunctionName(name);
            return entry;
        }
    }
    // Also reached by a reference-shaped text that failed the checks above; kind stays Neither
    // when no number reads.
    if (const std::optional<float> v = ReadCellFloat(text)) {
        entry.kind = CellEntry::Number;
        entry.number = *v;
    }
    return entry;
}

bool StoreValueOrFunction(const CellEntry& entry, float& value, FunctionName& reference,
                          std::string_view defaultName, OnNeither neither)
{
    // The old reference and value are kept to report a change; e.g. typing 2.5 over a stored 2.5
    // whose reference is already the default returns false.
    const FunctionName before = reference;
    const float old = value;
    switch (entry.kind) {
    case CellEntry::Number:
        value = entry.number;
        reference = FunctionName(defaultName);
        break;
    case CellEntry::Function:
        // A reference leaves the stored value untouched.
        reference = entry.function;
        break;
    case CellEntry::Neither:
        if (neither == OnNeither::ResetReference)
            reference = FunctionName(defaultName);
        break;
    }
    return !(reference == before) || !(value == old);
}

std::string ValueOrFunctionText(float value, const FunctionName& reference, int decimals)
{
    // A set reference is shown by its name in place of the number.
    if (!reference.IsNone())
        return std::string(reference.View());
    return common::FormatDecimals(value, decimals);
}

std::string ExactFloatText(float value)
{
    return common::FormatFloat(value);
}

} // namespace gelmar
