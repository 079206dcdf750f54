// Picture settings and the exchange of ranges for flux passes (see
// PictureSettings.h).
#include "gelmar/graphics/core/PictureSettings.h"

#include "gelmar/model/store/ProgramParameters.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ViewState.h"

#include <utility>

namespace gelmar {

namespace {

// Copies the style's width and casts its colour to COLORREF, the form the line plotter draws with.
kernels::LinePen Pen(const LineStyle& style)
{
    return {static_cast<COLORREF>(style.colour), style.width};
}

} // namespace

PictureSettings PictureSettingsFromModel(const ModelStore& m, const DisplaySettings& display,
                                         const CurrentOutputSettings& output)
{
    PictureSettings s;
    // Each range is built in the order lower limit, upper limit, first increment, second
    // increment, then the pens of the two kinds of level. The first and second isotherm pens go
    // with the temperature range, and the two isoflux pens go with the flux range.
    s.temperature = {m.tmin, m.tmax, m.tin1, m.tin2, Pen(display.isotherm1), Pen(display.isotherm2)};
    s.flux = {m.qmin, m.qmax, m.qin1, m.qin2, Pen(display.isoflux1), Pen(display.isoflux2)};
    s.singleValue = m.tsin;
    s.singlePen = Pen(display.singleIsotherm);
    s.objectPen = Pen(display.object);
    s.gridPen = Pen(display.grid);
    s.temperatureDecimals = output.dect;
    s.fluxDecimals = output.decq;
    return s;
}

void SwapTemperatureAndFluxRanges(PictureSettings& settings, kernels::LinePen* currentLine)
{
    // The pen is read before the swap, so the caller gets the second pen of the range that is
    // about to leave the temperature slot. Swapping twice restores both ranges exactly.
    if (currentLine)
        *currentLine = settings.temperature.secondPen;
    std::swap(settings.temperature, settings.flux);
}

void BeginIsofluxDrawing(PictureSettings& settings, kernels::LinePen* currentLine)
{
    // Without this check a second Begin would swap the ranges back while isoflux stayed set.
    if (settings.isoflux)
        return;
    SwapTemperatureAndFluxRanges(settings, currentLine);
    settings.isoflux = true;
}

void EndIsofluxDrawing(PictureSettings& settings, kernels::LinePen* currentLine)
{
    // Returning here keeps End from swapping the ranges the wrong way when it runs after an abort
    // or a second time.
    if (!settings.isoflux)
        return;
    SwapTemperatureAndFluxRanges(settings, currentLine);
    settings.isoflux = false;
}

IsofluxDrawing::IsofluxDrawing(PictureSettings& settings, kernels::LinePen* currentLine)
    : m_settings(settings), m_line(currentLine), m_began(!settings.isoflux)
{
    BeginIsofluxDrawing(m_settings, m_line);
}

IsofluxDrawing::~IsofluxDrawing()
{
    if (m_began)
        EndIsofluxDrawing(m_settings, m_line);
}

} // namespace gelmar
