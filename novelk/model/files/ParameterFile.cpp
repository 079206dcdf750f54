// The key table of "Novelk.prm" and its reading and writing.
#include "novelk/model/files/ParameterFile.h"

#include "common/core/BlockParameterKeys.h"
#include "common/core/ColourScale.h"
#include "novelk/model/files/GraphicReportLine.h"

namespace novelk {

namespace {

using P = ProgramParameters;
using common::ParameterEntry;

// The keys the block programs share, and Novelk's own.
constexpr auto kKeys = common::BlockParameterKeys<P>(std::array{
    common::OwnParameterKey<P>{"mxdt=", ParameterEntry("mxdc=", &P::mxdc)},
    common::OwnParameterKey<P>{"drag=", ParameterEntry("exte=", &P::exte)},
    common::OwnParameterKey<P>{"imgf=", ParameterEntry("imgt=", &P::imgt)},
});
// The finished table must hold exactly 49 entries, so any change to the shared or own keys that
// alters the count stops the build here.
static_assert(kKeys.size() == 49);

} // namespace

std::span<const ParameterKey> ParameterKeys()
{
    // The span views a constexpr table with static storage, so it stays valid for the whole run.
    return kKeys;
}

void ReadParameterFile(ProgramParameters& p, CurrentOutputSettings& output, const std::string& programFolder)
{
    // The entries are reset before reading, so any entry the file does not fill keeps its default
    // and not a value from an earlier read.
    ResetGraphicReportDefaults(p);
    // The count advances only on a line that yields ten values, so a bad grep= line leaves its
    // slot for the next good one; lines after the eighth good one are ignored.
    int entries = 0;
    // The first eight lines of ten values fill the default entries in order.
    common::ReadParameterLines(common::JoinPath(programFolder, kParameterFileName), ParameterKeys(), p, "grep=",
                               [&p, &entries](int, const char* text) {
                                   if (entries < kGraphicReportEntries &&
                                       ReadGraphicReportLine(text, p.graphicReport[static_cast<std::size_t>(entries)]))
                                       ++entries;
                               });
    // This runs after every line is read, so it checks the ranges as the whole file left them.
    common::KeepDrawableBlockRanges(p);
    // The output settings are rebuilt from p whether or not the file existed, so a missing file
    // leaves them at the defaults.
    output = CurrentOutputSettings{p.dect, p.decq, p.decv, p.imgw, p.imgh, p.imgf, p.imgt};
}

bool WriteParameterFile(const ProgramParameters& p, const std::string& programFolder)
{
    return common::WriteParameterLines(common::JoinPath(programFolder, kParameterFileName), ParameterKeys(), p,
                                       common::RealForm::GeneralExact, [&p](common::KeyedLineWriter& out) {
                                           // All eight entries are written in order, so a later
                                           // read fills the same slots.
                                           for (const GraphicReportEntry& e : p.graphicReport)
                                               WriteGraphicReportLine(out, e);
                                       });
}

} // namespace novelk
