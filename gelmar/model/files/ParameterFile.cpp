// The key table of "Gelmar.prm" and its reading and writing.
#include "gelmar/model/files/ParameterFile.h"

#include "common/core/ParameterLines.h"
#include "common/core/ColourScale.h"

namespace gelmar {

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
    ParameterEntry("ltxt=", &P::ltxt),
    ParameterEntry("imgw=", &P::imgw),
    ParameterEntry("imgh=", &P::imgh),
    ParameterEntry("imgf=", &P::imgf),
    ParameterEntry("lang=", &P::lang),
};
static_assert(std::size(kKeys) == 47);

} // namespace

std::span<const ParameterKey> ParameterKeys()
{
    return kKeys;
}

void ReadParameterFile(ProgramParameters& parameters, CurrentOutputSettings& output,
                       const std::string& programFolder)
{
    common::ReadParameterLines(common::JoinPath(programFolder, kParameterFileName), ParameterKeys(), parameters);
    output = {parameters.dect, parameters.decq, parameters.decv,
              parameters.imgw, parameters.imgh, parameters.imgf};
}

bool WriteParameterFile(const ProgramParameters& parameters, const std::string& programFolder)
{
    return common::WriteParameterLines(common::JoinPath(programFolder, kParameterFileName), ParameterKeys(),
                                       parameters, common::RealForm::Shortest);
}

} // namespace gelmar
