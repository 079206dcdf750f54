// The key table of "Parven.prm".
#include "parven/model/files/ParameterFile.h"

#include "common/core/ColourScale.h"
#include "common/core/ParameterLines.h"

namespace parven {

namespace {

using common::KeyWrite;
using common::ValueRange;
using P = ProgramParameters;
using Entry = common::KeyEntry<P>;

constexpr Entry Real(std::string_view key, float P::*field, common::ValueForm form = common::ValueForm::Real)
{
    return {key, KeyWrite::Always, {common::RealValue<P>(field, ValueRange::Any, 0, form)}};
}
constexpr Entry Int(std::string_view key, std::int32_t P::*field, ValueRange range = ValueRange::Any)
{
    return {key, KeyWrite::Always, {common::IntValue<P>(field, range)}};
}

constexpr ValueRange kWidth = ValueRange::AtMostThousand, kDecimals = ValueRange::AtMostNine;

// In the order the file is written; "vwfc=" and "rays=", which older files
// hold, are no longer read. A key has a range only where the program cannot
// use a value outside it: no cycle or iteration (nothing solved), a line
// wider than 1000 pixels (its dots take width x width pixels), more than 9
// decimals, an image without pixels or a font size outside 1 .. 1000; the
// pictures' ranges are held by KeepDrawableRange.
const Entry kParameters[] = {
    Real("tras=", &P::tras), Real("diss=", &P::diss), Real("rats=", &P::rats), Int("linr=", &P::linr),
    Real("hrbl=", &P::hrbl), Int("ccen=", &P::ccen), Real("dtas=", &P::dtas, common::ValueForm::Fixed6),
    Int("cycl=", &P::cycl, ValueRange::AtLeastOne), Int("iter=", &P::iter, ValueRange::AtLeastOne),
    Real("mxdt=", &P::mxdt), Real("mxdc=", &P::mxdc), Real("mxod=", &P::mxod), Real("mxnd=", &P::mxnd),
    Real("tmin=", &P::tmin), Real("tmax=", &P::tmax), Real("tin1=", &P::tin1), Real("tin2=", &P::tin2),
    Real("tsin=", &P::tsin), Real("qmin=", &P::qmin), Real("qmax=", &P::qmax), Real("qin1=", &P::qin1),
    Real("qin2=", &P::qin2), Int("lcob=", &P::lcob), Int("lcgr=", &P::lcgr), Int("lct1=", &P::lct1),
    Int("lct2=", &P::lct2), Int("lcts=", &P::lcts), Int("lcq1=", &P::lcq1), Int("lcq2=", &P::lcq2),
    Int("lwob=", &P::lwob, kWidth), Int("lwgr=", &P::lwgr, kWidth), Int("lwt1=", &P::lwt1, kWidth),
    Int("lwt2=", &P::lwt2, kWidth), Int("lwts=", &P::lwts, kWidth), Int("lwq1=", &P::lwq1, kWidth),
    Int("lwq2=", &P::lwq2, kWidth), Int("dect=", &P::dect, kDecimals), Int("decq=", &P::decq, kDecimals),
    Int("decv=", &P::decv, kDecimals), Int("drag=", &P::drag), Int("imgw=", &P::imgw, ValueRange::AtLeastOne),
    Int("imgh=", &P::imgh, ValueRange::AtLeastOne), Int("imgf=", &P::imgf, ValueRange::OneToThousand),
    Int("imgt=", &P::imgt), Int("lang=", &P::lang),
};

std::string FilePath(const std::string& programFolder)
{
    return common::JoinPath(programFolder, "Parven.prm");
}

} // namespace

std::span<const common::KeyEntry<ProgramParameters>> ParameterKeys()
{
    return kParameters;
}

void ReadParameterFile(ProgramParameters& defaults, CurrentOutputSettings& output, const std::string& programFolder)
{
    common::ReadParameterLines<P>(FilePath(programFolder), kParameters, defaults, {}, {},
                                  common::LeadingSpaces::Skip);
    common::KeepDrawableBlockRanges(defaults);
    output.dect = defaults.dect, output.decq = defaults.decq, output.decv = defaults.decv;
    output.imgw = defaults.imgw, output.imgh = defaults.imgh, output.imgf = defaults.imgf, output.imgt = defaults.imgt;
}

bool WriteParameterFile(const ProgramParameters& defaults, const std::string& programFolder)
{
    return common::WriteParameterLines<P>(FilePath(programFolder), kParameters, defaults,
                                          common::RealForm::GeneralExact);
}

} // namespace parven
