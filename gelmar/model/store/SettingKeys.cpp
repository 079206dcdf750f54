// The table of the general settings.
#include "gelmar/model/store/SettingKeys.h"

#include "gelmar/model/store/ModelStore.h"

namespace gelmar {

namespace {

using R = common::ValueRange;
using M = ModelStore;
using P = ProgramParameters;
using common::IntValue;
using common::RealValue;

// A setting with a constant reset value.
constexpr common::KeyValue<M, P> Int(std::int32_t M::*member, R range, double reset)
{
    // Int passes a plain number as the reset value, where the rows backed by ProgramParameters
    // pass a member pointer instead; being constexpr, it can build rows of the constexpr table
    // below.
    return IntValue<M, P>(member, range, reset);
}
// Real is Int's counterpart for float members; its reset value is taken as a double, so float
// literals such as latitude's 50.78f are widened before they reach RealValue.
constexpr common::KeyValue<M, P> Real(float M::*member, R range, double reset)
{
    return RealValue<M, P>(member, range, reset);
}

// kAlways is KeyWrite::Always; in the table every row reset from the parameter file carries it.
constexpr common::KeyWrite kAlways = common::KeyWrite::Always;
// kChanged is KeyWrite::WhenChanged; every row with a constant reset value carries it instead.
constexpr common::KeyWrite kChanged = common::KeyWrite::WhenChanged;

// clang-format off
constexpr SettingKey kSettings[] = {
    // The calculation settings and the colour scales, reset from the parameter file.
    {"grun=", kAlways, {RealValue(&M::gridUnit, R::Positive, &P::grun)}},
    {"linr=", kAlways, {IntValue(&M::linearRadiation, R::ZeroOrOne, &P::linr)}},
    {"ccen=", kAlways, {IntValue(&M::recalcCen, R::ZeroOrOne, &P::ccen)}},
    {"hrbl=", kAlways, {RealValue(&M::hrBlack, R::NonNegative, &P::hrbl)}},
    {"vwfc=", kAlways, {RealValue(&M::minViewFactor, R::NonNegative, &P::vwfc)}},
    {"mxdt=", kAlways, {RealValue(&M::maxDeltaT, R::NonNegative, &P::mxdt)}},
    {"mxod=", kAlways, {RealValue(&M::maxObjectDivergence, R::NonNegative, &P::mxod)}},
    {"mxnd=", kAlways, {RealValue(&M::maxNodeDivergence, R::NonNegative, &P::mxnd)}},
    {"dtas=", kAlways, {RealValue(&M::airspaceDeltaT, R::NonNegative, &P::dtas)}},
    {"rays=", kAlways, {IntValue(&M::rays, R::OneToMillion, &P::rays)}},
    {"cycl=", kAlways, {IntValue(&M::cycles, R::AtLeastOne, &P::cycl)}},
    {"iter=", kAlways, {IntValue(&M::iterations, R::AtLeastOne, &P::iter)}},
    {"tmin=", kAlways, {RealValue(&M::tmin, R::Any, &P::tmin)}},
    {"tmax=", kAlways, {RealValue(&M::tmax, R::Any, &P::tmax)}},
    {"tin1=", kAlways, {RealValue(&M::tin1, R::Any, &P::tin1)}},
    {"tin2=", kAlways, {RealValue(&M::tin2, R::Any, &P::tin2)}},
    {"tsin=", kAlways, {RealValue(&M::tsin, R::Any, &P::tsin)}},
    {"qmin=", kAlways, {RealValue(&M::qmin, R::Any, &P::qmin)}},
    {"qmax=", kAlways, {RealValue(&M::qmax, R::Any, &P::qmax)}},
    {"qin1=", kAlways, {RealValue(&M::qin1, R::Any, &P::qin1)}},
    {"qin2=", kAlways, {RealValue(&M::qin2, R::Any, &P::qin2)}},
    // The settings with constant reset values.
    {"rcls=", kChanged, {Int(&M::rcl, R::ZeroOrOne, 0)}},
    {"vwpt=", kChanged, {Real(&M::viewAzimuth, R::Any, 30.0), Real(&M::viewAltitude, R::Any, 30.0)}},
    {"step=", kChanged, {Int(&M::timeStep, R::AtLeastOne, 600)}},
    {"prec=", kChanged, {Int(&M::startupDuration, R::NonNegative, 0)}},
    {"calc=", kChanged, {Int(&M::calcDuration, R::NonNegative, 86400)}},
    {"day0=", kChanged, {Int(&M::day0, R::AtLeastOne, 1)}},
    {"save=", kChanged, {Int(&M::saveResults, R::ZeroOrOne, 0), Int(&M::saveFrequency, R::AtLeastOne, 1)}},
    {"rptf=", kChanged, {Int(&M::reportFrequency, R::AtLeastOne, 1)}, true},
    {"lati=", kChanged, {Real(&M::latitude, R::Any, 50.78f)}},
    {"long=", kChanged, {Real(&M::longitude, R::Any, 4.37f)}},
    {"timz=", kChanged, {Real(&M::timeZone, R::Any, 1.0)}},
    {"refg=", kChanged, {Real(&M::groundReflection, R::Any, 0.2f)}},
    {"rt1z=", kChanged, {Real(&M::rot1z, R::Any, 0.0)}},
    {"rt2x=", kChanged, {Real(&M::rot2x, R::Any, 0.0)}},
    {"rt3z=", kChanged, {Real(&M::rot3z, R::Any, 0.0)}},
    {"azno=", kChanged, {Real(&M::azimuthNorth, R::Any, 0.0)}},
    {"alno=", kChanged, {Real(&M::altitudeNorth, R::Any, 0.0)}},
};
// clang-format on

} // namespace

// Returns the whole table as a read-only span in its declared order, so callers walk the same rows
// that ResetSettings resets.
std::span<const SettingKey> SettingKeys()
{
    return kSettings;
}

void ResetSettings(ModelStore& m, const ProgramParameters& parameters)
{
    // Every row is reset from the table. Rows backed by ProgramParameters take the value from the
    // parameters passed in: with the built-in defaults, gridUnit becomes grun's 1.0. Constant rows
    // take their literal, such as timeStep 600 and calcDuration 86400. So the result depends on
    // the parameters given, not only on the built-in defaults.
    common::ResetKeys(SettingKeys(), m, parameters);
}

} // namespace gelmar
