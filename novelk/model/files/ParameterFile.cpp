// The key table of "Novelk.prm" and its reading and writing.
#include "novelk/model/files/ParameterFile.h"

#include "common/core/ColourScale.h"
#include "common/core/EngineError.h"
#include "common/core/ParameterLines.h"
#include "novelk/model/files/GraphicReportLine.h"

namespace novelk {

namespace {

using P = ProgramParameters;
using R = common::ValueRange;
using common::ParameterEntry;

// A key of the data file's settings has the range it has there.
constexpr ParameterKey kKeys[] = {
    ParameterEntry("grun=", &P::grun, R::Positive),
    ParameterEntry("tras=", &P::tras),
    ParameterEntry("diss=", &P::diss),
    ParameterEntry("rats=", &P::rats),
    ParameterEntry("linr=", &P::linr, R::ZeroOrOne),
    ParameterEntry("hrbl=", &P::hrbl, R::NonNegative),
    ParameterEntry("vwfc=", &P::vwfc, R::NonNegative),
    ParameterEntry("rays=", &P::rays, R::OneToMillion),
    ParameterEntry("ccen=", &P::ccen, R::ZeroOrOne),
    ParameterEntry("dtas=", &P::dtas, R::NonNegative, common::ValueForm::Fixed6),
    ParameterEntry("cycl=", &P::cycl, R::AtLeastOne),
    ParameterEntry("iter=", &P::iter, R::AtLeastOne),
    ParameterEntry("mxdt=", &P::mxdt, R::NonNegative),
    ParameterEntry("mxdc=", &P::mxdc, R::NonNegative),
    ParameterEntry("mxod=", &P::mxod, R::NonNegative),
    ParameterEntry("mxnd=", &P::mxnd, R::NonNegative),
    ParameterEntry("tmin=", &P::tmin),
    ParameterEntry("tmax=", &P::tmax),
    ParameterEntry("tin1=", &P::tin1),
    ParameterEntry("tin2=", &P::tin2),
    ParameterEntry("tsin=", &P::tsin),
    ParameterEntry("qmin=", &P::qmin),
    ParameterEntry("qmax=", &P::qmax),
    ParameterEntry("qin1=", &P::qin1),
    ParameterEntry("qin2=", &P::qin2),
    ParameterEntry("lcob=", &P::lcob),
    ParameterEntry("lcgr=", &P::lcgr),
    ParameterEntry("lct1=", &P::lct1),
    ParameterEntry("lct2=", &P::lct2),
    ParameterEntry("lcts=", &P::lcts),
    ParameterEntry("lcq1=", &P::lcq1),
    ParameterEntry("lcq2=", &P::lcq2),
    ParameterEntry("lwob=", &P::lwob),
    ParameterEntry("lwgr=", &P::lwgr),
    ParameterEntry("lwt1=", &P::lwt1),
    ParameterEntry("lwt2=", &P::lwt2),
    ParameterEntry("lwts=", &P::lwts),
    ParameterEntry("lwq1=", &P::lwq1),
    ParameterEntry("lwq2=", &P::lwq2),
    ParameterEntry("dect=", &P::dect),
    ParameterEntry("decq=", &P::decq),
    ParameterEntry("decv=", &P::decv),
    ParameterEntry("drag=", &P::drag),
    ParameterEntry("exte=", &P::exte),
    ParameterEntry("imgw=", &P::imgw),
    ParameterEntry("imgh=", &P::imgh),
    ParameterEntry("imgf=", &P::imgf),
    ParameterEntry("imgt=", &P::imgt),
    ParameterEntry("lang=", &P::lang),
};
static_assert(std::size(kKeys) == 49);

} // namespace

std::span<const ParameterKey> ParameterKeys()
{
    return kKeys;
}

std::vector<std::string> ReadParameterFile(ProgramParameters& p, CurrentOutputSettings& output,
                                           const std::string& programFolder)
{
    ResetGraphicReportDefaults(p);
    int entries = 0;
    std::vector<std::string> refused;
    const std::string path = common::JoinPath(programFolder, kParameterFileName);
    // The first eight lines of ten values fill the default entries in order.
    common::ReadParameterLines(
        path, ParameterKeys(), p, "grep=",
        [&p, &entries](int, const char* text) {
            if (entries < kGraphicReportEntries &&
                ReadGraphicReportLine(text, p.graphicReport[static_cast<std::size_t>(entries)]))
                ++entries;
        },
        common::LeadingSpaces::Keep, common::CollectRefusals(path, refused));
    output = CurrentOutputSettings{p.dect, p.decq, p.decv, p.imgw, p.imgh, p.imgf, p.imgt};
    return refused;
}

bool WriteParameterFile(const ProgramParameters& p, const std::string& programFolder)
{
    return common::WriteParameterLines(common::JoinPath(programFolder, kParameterFileName), ParameterKeys(), p,
                                       common::RealForm::GeneralExact, [&p](common::KeyedLineWriter& out) {
                                           for (const GraphicReportEntry& e : p.graphicReport)
                                               WriteGraphicReportLine(out, e);
                                       });
}

} // namespace novelk
