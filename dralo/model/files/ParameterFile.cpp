// "Dralo.prm" over its key table.
#include "dralo/model/files/ParameterFile.h"

#include "common/core/ParameterLines.h"
#include "dralo/model/files/KeyShorthands.h"
#include "dralo/model/store/Errors.h"

#include <filesystem>

namespace dralo {

namespace {

using P = ProgramParameters;
using common::ValueRange;
using Key = common::KeyEntry<P>;

// Shorthands for the table below: an integer key over a ProgramParameters field, with no range
// unless one is given.
constexpr common::KeyValue<P> I(std::int32_t P::*field, ValueRange range = ValueRange::Any)
{
    return common::IntValue<P>(field, range);
}
constexpr common::KeyValue<P> R(float P::*field, ValueRange range = ValueRange::Any)
{
    return common::RealValue<P>(field, range);
}
// As R, but the value is written with six fixed decimals, as dtas and lahm are.
constexpr common::KeyValue<P> F6(float P::*field, ValueRange range = ValueRange::Any)
{
    return common::RealValue<P>(field, range, 0, common::ValueForm::Fixed6);
}
// For the byte-sized fields: ccav, cfrm, cext, cint, crht, szcf and szcs.
constexpr common::KeyValue<P> B(std::uint8_t P::*field)
{
    return common::ByteValue<P>(field);
}

using namespace key_shorthands;

// A key has a range only where the program cannot use a value outside it:
// more rays than a million (traced for hours), no cycle or iteration
// (nothing solved), a line wider than 1000 pixels (its dots take width x
// width pixels), more than 9 decimals, an image without pixels or a font
// size outside 1 .. 1000; the pictures' ranges are held by
// KeepDrawableRange.
const Key kKeys[] = {
    {"strm=", kAlways, {R(&P::strm)}},
    {"linr=", kAlways, {I(&P::linr)}},
    {"hrbl=", kAlways, {R(&P::hrbl)}},
    {"vwfc=", kAlways, {R(&P::vwfc)}},
    {"rays=", kAlways, {I(&P::rays, ValueRange::AtMostMillion)}},
    {"ccen=", kAlways, {I(&P::ccen)}},
    {"usol=", kAlways, {I(&P::usol)}},
    {"dtas=", kAlways, {F6(&P::dtas)}},
    {"bsym=", kAlways, {I(&P::bsym)}},
    {"cycl=", kAlways, {I(&P::cycl, kAtLeastOne)}},
    {"iter=", kAlways, {I(&P::iter, kAtLeastOne)}},
    {"mxdt=", kAlways, {R(&P::mxdt)}},
    {"mxod=", kAlways, {R(&P::mxod)}},
    {"mxnd=", kAlways, {R(&P::mxnd)}},
    {"tmin=", kAlways, {R(&P::tmin)}},
    {"tmax=", kAlways, {R(&P::tmax)}},
    {"tin1=", kAlways, {R(&P::tin1)}},
    {"tin2=", kAlways, {R(&P::tin2)}},
    {"tsin=", kAlways, {R(&P::tsin)}},
    {"qmin=", kAlways, {R(&P::qmin)}},
    {"qmax=", kAlways, {R(&P::qmax)}},
    {"qic1=", kAlways, {R(&P::qic1)}},
    {"qin1=", kAlways, {R(&P::qin1)}},
    {"qin2=", kAlways, {R(&P::qin2)}},
    {"lcob=", kAlways, {I(&P::lcob)}},
    {"lcgr=", kAlways, {I(&P::lcgr)}},
    {"lct1=", kAlways, {I(&P::lct1)}},
    {"lct2=", kAlways, {I(&P::lct2)}},
    {"lcts=", kAlways, {I(&P::lcts)}},
    {"lcq1=", kAlways, {I(&P::lcq1)}},
    {"lcq2=", kAlways, {I(&P::lcq2)}},
    {"lwob=", kAlways, {I(&P::lwob, ValueRange::AtMostThousand)}},
    {"lwgr=", kAlways, {I(&P::lwgr, ValueRange::AtMostThousand)}},
    {"lwt1=", kAlways, {I(&P::lwt1, ValueRange::AtMostThousand)}},
    {"lwt2=", kAlways, {I(&P::lwt2, ValueRange::AtMostThousand)}},
    {"lwts=", kAlways, {I(&P::lwts, ValueRange::AtMostThousand)}},
    {"lwq1=", kAlways, {I(&P::lwq1, ValueRange::AtMostThousand)}},
    {"lwq2=", kAlways, {I(&P::lwq2, ValueRange::AtMostThousand)}},
    {"dect=", kAlways, {I(&P::dect, ValueRange::AtMostNine)}},
    {"decq=", kAlways, {I(&P::decq, ValueRange::AtMostNine)}},
    {"imgw=", kAlways, {I(&P::imgw, kAtLeastOne)}},
    {"imgh=", kAlways, {I(&P::imgh, kAtLeastOne)}},
    {"imgf=", kAlways, {I(&P::imgf, ValueRange::OneToThousand)}},
    {"imgt=", kAlways, {I(&P::imgt)}},
    {"npxd=", kAlways, {I(&P::npxd)}},
    {"ccav=", kAlways, {B(&P::ccav)}},
    {"cfrm=", kAlways, {B(&P::cfrm)}},
    {"cext=", kAlways, {B(&P::cext)}},
    {"cint=", kAlways, {B(&P::cint)}},
    {"crht=", kAlways, {B(&P::crht)}},
    {"tcav=", kAlways, {I(&P::tcav)}},
    {"ilef=", kAlways, {I(&P::ilef)}},
    {"inup=", kAlways, {I(&P::inup)}},
    {"panl=", kAlways, {I(&P::panl)}},
    {"lahm=", kAlways, {F6(&P::lahm)}},
    {"szcl=", kAlways, {I(&P::szcl)}},
    {"szpc=", kAlways, {I(&P::szpc)}},
    {"szgr=", kAlways, {I(&P::szgr)}},
    {"szig=", kAlways, {I(&P::szig)}},
    {"szps=", kAlways, {I(&P::szps)}},
    {"szcf=", kAlways, {B(&P::szcf)}},
    {"szcs=", kAlways, {B(&P::szcs)}},
    {"lang=", kAlways, {I(&P::lang)}},
};

// Joined by std::filesystem, so a folder given with or without a final separator names the same
// file.
std::string FolderFile(const std::string& folder)
{
    return (std::filesystem::path(folder) / kParameterFileName).string();
}

} // namespace

// A view of the static table: it stays valid for the whole run and lists the keys in the order the
// writer writes them.
std::span<const common::KeyEntry<ProgramParameters>> ParameterKeys()
{
    return kKeys;
}

void ReadParameterFile(ProgramParameters& parameters, SessionSettings& session, const std::string& programFolder)
{
    const std::string path = FolderFile(programFolder);
    // A file that does not open throws here, before the range checks run and before the session is
    // touched.
    if (!common::ReadParameterLines(path, ParameterKeys(), parameters))
        throw EngineError::FileOpen(path);
    // A default-constructed set holds the built-in values the range checks fall back to.
    const ProgramParameters builtIn;
    // The t range (tmin, tmax, tin1): a range the picture cannot draw takes the three built-in
    // values together.
    common::KeepDrawableRange(parameters.tmin, parameters.tmax, parameters.tin1, builtIn.tmin, builtIn.tmax,
                              builtIn.tin1);
    // The q range (qmin, qmax, qic1) is checked on its own, so a bad t range leaves the q range as
    // read.
    common::KeepDrawableRange(parameters.qmin, parameters.qmax, parameters.qic1, builtIn.qmin, builtIn.qmax,
                              builtIn.qic1);
    // Done last, so the session copies the values as they were read and checked.
    TakeSessionSettings(session, parameters);
}

std::string FormatParameterFile(const ProgramParameters& parameters)
{
    // GeneralExact writes reals in the %g form only where it reads back exactly, so a written file
    // reads back to the same values.
    common::KeyedLineWriter out(common::RealForm::GeneralExact);
    // One line per entry in the table's order, the same order ParameterKeys reports.
    for (const Key& e : kKeys)
        common::WriteKeyLine(out, e, parameters, parameters);
    return out.Bytes();
}

bool WriteParameterFile(const ProgramParameters& parameters, const std::string& programFolder)
{
    // Goes through the same key table as the reader, so every key written is one the reader takes
    // back.
    return common::WriteParameterLines(FolderFile(programFolder), ParameterKeys(), parameters,
                                       common::RealForm::GeneralExact);
}

} // namespace dralo
