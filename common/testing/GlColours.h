// What the window tests of the 3D views compare a grabbed frame with: the
// colour the views' fixed-function lighting gives a face (light-model
// ambient 0.2 and the light's ambient 0.6 times the colour, plus its diffuse
// 0.3 times the colour and the cosine between the normal in eye coordinates
// and the light's direction (-1, 2, 2)), and the largest channel difference
// of a pixel from a colour.
#pragma once
#include "common/kernels/picture/ViewMatrices.h"
#include "platform/core/Types.h"

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace common::testing {

// A face of colour c with the model normal n, seen through the model-view matrix.
inline COLORREF LitColour(COLORREF c, const kernels::GlMatrix& modelView, const double n[3])
{
    double eye[3];
    for (int r = 0; r < 3; ++r)
        eye[r] = modelView.m[r] * n[0] + modelView.m[4 + r] * n[1] + modelView.m[8 + r] * n[2];
    const double length = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
    const double cosine = (-eye[0] + 2 * eye[1] + 2 * eye[2]) / (3 * length);
    const double f = 0.2 + 0.6 + 0.3 * std::max(0.0, cosine);
    auto channel = [f](int v) { return static_cast<int>(std::lround(std::min(255.0, v * f))); };
    return RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
}

inline int ColourDifference(const QImage& image, CPoint p, COLORREF c)
{
    const QColor q = image.pixelColor(p.x, p.y);
    return std::max({std::abs(q.red() - GetRValue(c)), std::abs(q.green() - GetGValue(c)),
                     std::abs(q.blue() - GetBValue(c))});
}

} // namespace common::testing
