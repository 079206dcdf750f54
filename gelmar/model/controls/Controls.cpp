// Checks, links and switching of the controls.
#include "gelmar/model/controls/Controls.h"
#include "gelmar/model/RunState.h"

#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/ventilation/Ventilation.h"
#include "platform/core/Ascii.h"

#include <cmath>
#include <string>

namespace gelmar {

namespace {

// The upper-case first letter of a function's name; CheckControl requires the "off" and "on"
// functions to share it, and only the letter 'V' keeps the control's temperature-difference test.
char Letter(const FunctionName& name)
{
    return platform::AsciiUpper(name.text[0]);
}

// A colour qualifies as a zone only when its index is in range, it is marked in use and its type
// is not conductive; any other value fails CheckControl.
bool IsZoneColour(ModelStore& model, int colour)
{
    if (colour < 0 || colour >= kColourCount)
        return false;
    const ColourRecord& c = model.colours[static_cast<std::size_t>(colour)];
    return c.inUse && !IsConductiveType(c.type);
}

// The sensor's output node; nullptr when the number names none.
const OutputNodeRecord* Sensor(ModelStore& model, const ControlRecord& c)
{
    if (c.sensor < 1 || c.sensor > model.outputNodes.count)
        return nullptr;
    return &model.outputNodes[static_cast<std::size_t>(c.sensor - 1)];
}

// Temperature of a zone colour for the temperature-difference test.
double ZoneTemperature(ModelStore& model, RunState& run, int colour)
{
    const ColourRecord& c = model.colours[static_cast<std::size_t>(colour)];
    // Simple boundary colours give their fixed temperature, the two free types their computed air
    // temperature, and every other type its stored air temperature.
    switch (c.type) {
    case BC_SIMPL:
        return c.temperature;
    case BC_FREE:
    case BC_FRE_S:
        return ColourAirTemperature(model, run, colour);
    default:
        return c.airTemperature;
    }
}

// Throws for control n on the first failed rule, after resetting its working values, so one bad
// control ends the check of all of them.
void CheckControl(ModelStore& model, WorkArrays& work, int n)
{
    ControlRecord& c = model.controls[static_cast<std::size_t>(n)];
    ControlWorkingValues& w = c.working;
    // Both variants must exist: an unresolved "off" function would link
    // every value without a function, an unresolved "on" one would freeze
    // the values it switches.
    if (c.sensor == 0 || w.target < 0 || Letter(c.offFunc) != Letter(c.onFunc) || c.offFunc == c.onFunc ||
        w.off < 0 || w.on < 0)
        throw EngineError::Control(n);
    // Controls of other function letters get 0, which skips both the zone check below and the zone
    // comparison in ApplyControls.
    w.testDeltaT = Letter(c.offFunc) == 'V' ? c.testDeltaT : 0;
    w.state = 0;
    // Minutes to whole seconds: a timeOn of 2.5 gives 150 s of minimum on time.
    w.onDuration = static_cast<std::int32_t>(std::lround(c.timeOn * 60.0));
    w.offDuration = static_cast<std::int32_t>(std::lround(c.timeOff * 60.0));
    // Both switch times take the default of a fresh ControlWorkingValues, so every run starts from
    // the same switching history.
    w.switchedOn = w.switchedOff = ControlWorkingValues{}.switchedOn;
    if (w.testDeltaT != 0 && (c.zone1 == c.zone2 || !IsZoneColour(model, c.zone1) || !IsZoneColour(model, c.zone2)))
        throw EngineError::Control(n);
    // The sensor must name an output node whose cell has a node number; -1 from GetNodeIndex means
    // none.
    const OutputNodeRecord* sensor = Sensor(model, c);
    if (!sensor || GetNodeIndex(model, work, sensor->i, sensor->j, sensor->k) == -1)
        throw EngineError::Control(n);
}

// The control whose "off" function a reference names; -1 for none (the last
// matching control wins).
int LinkOf(ModelStore& model, std::int32_t reference)
{
    // The loop never breaks, so when controls 2 and 5 share an "off" function, every reference to
    // it links to 5.
    int link = -1;
    if (reference < 0)
        return link;
    for (int n = 0; n < model.controls.count; ++n)
        if (model.controls[static_cast<std::size_t>(n)].working.off == reference)
            link = n;
    return link;
}

// Each colour function slot, node and material boundary condition and ventilation flow gets the
// index of the control owning its function, or -1; only references naming an "off" function are
// linked.
void LinkControls(ModelStore& model)
{
    for (ColourRecord& c : model.colours)
        for (int slot = 0; slot < kColourFunctionCount; ++slot)
            c.working.control[slot] = LinkOf(model, c.working.function[slot]);
    for (std::int32_t n = 0; n < model.nodeBcs.count; ++n)
        model.nodeBcs[n].working.control = LinkOf(model, model.nodeBcs[n].working.function);
    for (std::int32_t n = 0; n < model.materialBcs.count; ++n)
        model.materialBcs[n].working.control = LinkOf(model, model.materialBcs[n].working.function);
    for (int n = 0; n < model.ventFlowCount; ++n) {
        VentilationFlowRecord& flow = model.ventFlows[static_cast<std::size_t>(n)];
        flow.working.control = LinkOf(model, flow.working.function);
    }
}

} // namespace

// All controls are checked before any reference is linked, so a failing control throws with no
// link changed.
void EvaluateControls(ModelStore& model, RunState& run)
{
    for (int n = 0; n < model.controls.count; ++n)
        CheckControl(model, run.work, n);
    LinkControls(model);
}

bool ApplyControls(ModelStore& model, RunState& run)
{
    const long long t = run.calcTime;
    bool switched = false;
    for (int n = 0; n < model.controls.count; ++n) {
        const ControlRecord& c = model.controls[static_cast<std::size_t>(n)];
        ControlWorkingValues& w = model.controls[static_cast<std::size_t>(n)].working;
        const bool on = w.state != 0;
        // Minimum durations: a control switched on at t = 600 s with a 300 s on duration is not
        // tested again before t = 900 s.
        if (on && t < static_cast<long long>(w.switchedOn) + w.onDuration)
            continue;
        if (!on && t < static_cast<long long>(w.switchedOff) + w.offDuration)
            continue;
        const OutputNodeRecord* sensor = Sensor(model, c);
        if (!sensor)
            continue;
        const double ts = GetNodeValueAt(model, run.work, sensor->i, sensor->j, sensor->k, 0);
        const double tt = w.targetValue;
        bool want = false;
        if (c.purpose == COOLING) {
            // Hysteresis for cooling with target 20, up 1, down 1: an off control switches on
            // above 21, and an on one stays on while above 19.
            want = on ? ts > tt - c.sensitivityDown : ts > tt + c.sensitivityUp;
            // Cooling also needs zone 1 at least deltaT colder than zone 2.
            if (w.testDeltaT != 0)
                want = want && ZoneTemperature(model, run, c.zone1) <= ZoneTemperature(model, run, c.zone2) - c.deltaT;
        } else {
            // Heating mirrors it: an off control switches on below 19 and stays on until the
            // sensor reaches 21.
            want = on ? ts < tt + c.sensitivityUp : ts < tt - c.sensitivityDown;
            // Heating also needs zone 1 at least deltaT warmer than zone 2.
            if (w.testDeltaT != 0)
                want = want && ZoneTemperature(model, run, c.zone1) >= ZoneTemperature(model, run, c.zone2) + c.deltaT;
        }
        // An unchanged state keeps its switch time, so the durations count from the last real
        // switch.
        if (want == on)
            continue;
        w.state = want ? 1 : 0;
        (want ? w.switchedOn : w.switchedOff) = static_cast<std::int32_t>(t);
        ApplyControlState(model, n, want);
        switched = true;
    }
    return switched;
}

// The links themselves stay, so every later switch of control n finds the same references again.
void ApplyControlState(ModelStore& model, int n, bool on)
{
    const ControlWorkingValues& w = model.controls[static_cast<std::size_t>(n)].working;
    const std::int32_t reference = on ? w.on : w.off;
    for (ColourRecord& c : model.colours)
        for (int slot = 0; slot < kColourFunctionCount; ++slot)
            if (c.working.control[slot] == n)
                c.working.function[slot] = reference;
    for (std::int32_t r = 0; r < model.nodeBcs.count; ++r)
        if (model.nodeBcs[r].working.control == n)
            model.nodeBcs[r].working.function = reference;
    for (std::int32_t r = 0; r < model.materialBcs.count; ++r)
        if (model.materialBcs[r].working.control == n)
            model.materialBcs[r].working.function = reference;
    for (int r = 0; r < model.ventFlowCount; ++r) {
        FlowWorkingValues& flow = model.ventFlows[static_cast<std::size_t>(r)].working;
        if (flow.control == n)
            flow.function = reference;
    }
}

int ControlState(ModelStore& model, int control)
{
    // An unlinked reference (-1) or any out-of-range index reads as off.
    if (control < 0 || control >= static_cast<int>(model.controls.count))
        return 0;
    return model.controls[static_cast<std::size_t>(control)].working.state;
}

} // namespace gelmar
