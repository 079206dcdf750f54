// The key table of "Gelmar.prm" and its reading and writing.
#include "gelmar/model/files/ParameterFile.h"

#include "common/core/BlockParameterKeys.h"
#include "common/core/ColourScale.h"
#include "common/core/ParameterLines.h"

namespace gelmar {

namespace {

using P = ProgramParameters;
using common::ParameterEntry;

// The keys the block programs share, and Gelmar's own.
constexpr auto kKeys = common::BlockParameterKeys<P>(std::array{
    common::OwnParameterKey<P>{"drag=", ParameterEntry("ltxt=", &P::ltxt)},
});
// The table holds 47 entries: the keys the block programs share plus Gelmar's one own key. If
// either list gains or loses a key without this count being changed, the build stops here.
static_assert(kKeys.size() == 47);

} // namespace

// Every read and write goes through this one table, so reading and writing always agree on the
// keys and on the order the writer uses.
std::span<const ParameterKey> ParameterKeys()
{
    return kKeys;
}

void ReadParameterFile(ProgramParameters& parameters, CurrentOutputSettings& output, const std::string& programFolder)
{
    // The file's lines are read over the defaults already in parameters, so a key that is missing
    // or refused leaves its field as it was.
    common::ReadParameterLines(common::JoinPath(programFolder, kParameterFileName), ParameterKeys(), parameters);
    // This runs after every line is read, so it checks the ranges as they finally stand rather
    // than line by line.
    common::KeepDrawableBlockRanges(parameters);
    // The output settings are copied last, so they start from the values as read and as kept by
    // the range check.
    output = {parameters.dect, parameters.decq, parameters.decv,
              parameters.imgw, parameters.imgh, parameters.imgf};
}

bool WriteParameterFile(const ProgramParameters& parameters, const std::string& programFolder)
{
    // The writer takes the same key table as the reader, so a file written here reads back into
    // the same fields.
    return common::WriteParameterLines(common::JoinPath(programFolder, kParameterFileName), ParameterKeys(),
                                       parameters, common::RealForm::Shortest);
}

} // namespace gelmar
