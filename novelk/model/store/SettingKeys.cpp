// The tables of the data file's scalar settings.
#include "novelk/model/store/SettingKeys.h"

namespace novelk {

namespace {

using R = common::ValueRange;
using P = ProgramParameters;
using C = CalculationParameters;
using O = OutputSettings;
using common::IntValue;
using common::RealValue;

// Every entry of the four tables below takes this write mode.
constexpr common::KeyWrite kAlways = common::KeyWrite::Always;

// A switch of the record that every reset turns off.
template <class Record> constexpr common::KeyValue<Record, P> Switch(std::int32_t Record::*field)
{
    // The reset value is the constant 0.0 rather than a ProgramParameters member, so a reset turns
    // the switch off whatever the program defaults hold; ZeroOrOne limits what the reader accepts
    // to 0 or 1.
    return IntValue<Record, P>(field, R::ZeroOrOne, 0.0);
}

// The order of the entries in each table is the order in which the writer writes their keys.
constexpr SettingKey<ModelStore> kModel[] = {
    {"grun=", kAlways, {RealValue(&ModelStore::gridUnit, R::Positive, &P::grun)}},
    {"rcls=", kAlways, {Switch(&ModelStore::rcl)}},
};

// Each entry resets from the ProgramParameters member of the same name as its key, so a different
// default changes the reset value without an edit here.
constexpr SettingKey<C> kCalc[] = {
    {"linr=", kAlways, {IntValue(&C::linearRadiation, R::ZeroOrOne, &P::linr)}},
    {"hrbl=", kAlways, {RealValue(&C::hrBlack, R::NonNegative, &P::hrbl)}},
    {"vwfc=", kAlways, {RealValue(&C::minViewFactor, R::NonNegative, &P::vwfc)}},
    {"rays=", kAlways, {IntValue(&C::rays, R::OneToMillion, &P::rays)}},
    {"cycl=", kAlways, {IntValue(&C::cycles, R::AtLeastOne, &P::cycl)}},
    {"iter=", kAlways, {IntValue(&C::iterations, R::AtLeastOne, &P::iter)}},
    {"mxdt=", kAlways, {RealValue(&C::maxDeltaT, R::NonNegative, &P::mxdt)}},
    {"mxod=", kAlways, {RealValue(&C::maxObjectDivergence, R::NonNegative, &P::mxod)}},
    {"mxnd=", kAlways, {RealValue(&C::maxNodeDivergence, R::NonNegative, &P::mxnd)}},
    {"mxdc=", kAlways, {RealValue(&C::maxCycleChange, R::NonNegative, &P::mxdc)}},
    {"ccen=", kAlways, {IntValue(&C::recalcCen, R::ZeroOrOne, &P::ccen)}},
    {"dtas=", kAlways, {RealValue(&C::airspaceDeltaT, R::NonNegative, &P::dtas)}},
};

// With the range Any, the range check refuses none of these values.
constexpr SettingKey<O> kOutput[] = {
    {"tmin=", kAlways, {RealValue(&O::tmin, R::Any, &P::tmin)}},
    {"tmax=", kAlways, {RealValue(&O::tmax, R::Any, &P::tmax)}},
    {"tin1=", kAlways, {RealValue(&O::tin1, R::Any, &P::tin1)}},
    {"tin2=", kAlways, {RealValue(&O::tin2, R::Any, &P::tin2)}},
    {"qmin=", kAlways, {RealValue(&O::qmin, R::Any, &P::qmin)}},
    {"qmax=", kAlways, {RealValue(&O::qmax, R::Any, &P::qmax)}},
    {"qin1=", kAlways, {RealValue(&O::qin1, R::Any, &P::qin1)}},
    {"qin2=", kAlways, {RealValue(&O::qin2, R::Any, &P::qin2)}},
    {"tsin=", kAlways, {RealValue(&O::tsin, R::Any, &P::tsin)}},
};

// Made with Switch, so all four report flags reset to 0.
constexpr SettingKey<ReportSettings> kReport[] = {
    {"rptf=", kAlways, {Switch(&ReportSettings::temperatureFactor)}},
    {"rptp=", kAlways, {Switch(&ReportSettings::transmittanceP)}},
    {"rptq=", kAlways, {Switch(&ReportSettings::transmittanceQ)}},
    {"rpte=", kAlways, {Switch(&ReportSettings::elementU)}},
};

} // namespace

SettingTables SettingKeys()
{
    // The spans point into namespace-scope arrays, so they stay valid after the return; the braces
    // fill the members of SettingTables in declaration order.
    return {kModel, kCalc, kOutput, kReport};
}

void ResetSettings(ModelStore& m, const ProgramParameters& parameters)
{
    // The generic lambda is built once per record type, so each table resets only the record that
    // ForEachSettingTable pairs with it.
    ForEachSettingTable(
        m, [&parameters](auto table, auto& record) { common::ResetKeys(table, record, parameters); });
}

} // namespace novelk
