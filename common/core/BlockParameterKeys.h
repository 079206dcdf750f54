// The key table of the block programs' parameter files ("Gelmar.prm",
// "Novelk.prm"): the keys both files hold, in the order they are written,
// with a program's own keys each written after the shared key it follows.
// A key has a range only where the program cannot use a value outside it:
// a grid unit of 0 or less (lengths without size), more rays than a million
// (traced for hours), no cycle or iteration (nothing solved), a line wider
// than 1000 pixels (its dots take width x width pixels), more than 9
// decimals, an image without pixels or a font size outside 1 .. 1000; the
// pictures' ranges are held by KeepDrawableRange.
#pragma once
#include "common/core/ParameterLines.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace common {

// A key of one program's file and the shared key it is written after.
template <class P> struct OwnParameterKey {
    std::string_view after;
    KeyEntry<P> entry;
};

inline constexpr std::size_t kSharedBlockParameterKeys = 46;

// The shared keys over the fields of P, of the same names in both
// programs, with the program's own keys placed; an own key that follows no
// shared key does not compile.
template <class P, std::size_t N>
consteval std::array<KeyEntry<P>, kSharedBlockParameterKeys + N>
BlockParameterKeys(const std::array<OwnParameterKey<P>, N>& own)
{
    using R = ValueRange;
    const std::array<KeyEntry<P>, kSharedBlockParameterKeys> shared = {
        ParameterEntry("grun=", &P::grun, R::Positive),
        ParameterEntry("tras=", &P::tras),
        ParameterEntry("diss=", &P::diss),
        ParameterEntry("rats=", &P::rats),
        ParameterEntry("linr=", &P::linr),
        ParameterEntry("hrbl=", &P::hrbl),
        ParameterEntry("vwfc=", &P::vwfc),
        ParameterEntry("rays=", &P::rays, R::AtMostMillion),
        ParameterEntry("ccen=", &P::ccen),
        ParameterEntry("dtas=", &P::dtas, R::Any, ValueForm::Fixed6),
        ParameterEntry("cycl=", &P::cycl, R::AtLeastOne),
        ParameterEntry("iter=", &P::iter, R::AtLeastOne),
        ParameterEntry("mxdt=", &P::mxdt),
        ParameterEntry("mxod=", &P::mxod),
        ParameterEntry("mxnd=", &P::mxnd),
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
        ParameterEntry("lwob=", &P::lwob, R::AtMostThousand),
        ParameterEntry("lwgr=", &P::lwgr, R::AtMostThousand),
        ParameterEntry("lwt1=", &P::lwt1, R::AtMostThousand),
        ParameterEntry("lwt2=", &P::lwt2, R::AtMostThousand),
        ParameterEntry("lwts=", &P::lwts, R::AtMostThousand),
        ParameterEntry("lwq1=", &P::lwq1, R::AtMostThousand),
        ParameterEntry("lwq2=", &P::lwq2, R::AtMostThousand),
        ParameterEntry("dect=", &P::dect, R::AtMostNine),
        ParameterEntry("decq=", &P::decq, R::AtMostNine),
        ParameterEntry("decv=", &P::decv, R::AtMostNine),
        ParameterEntry("drag=", &P::drag),
        ParameterEntry("imgw=", &P::imgw, R::AtLeastOne),
        ParameterEntry("imgh=", &P::imgh, R::AtLeastOne),
        ParameterEntry("imgf=", &P::imgf, R::OneToThousand),
        ParameterEntry("lang=", &P::lang),
    };
    std::array<KeyEntry<P>, kSharedBlockParameterKeys + N> keys{};
    std::size_t k = 0;
    for (const KeyEntry<P>& e : shared) {
        keys[k++] = e;
        for (const OwnParameterKey<P>& o : own)
            if (o.after == e.key)
                keys[k++] = o.entry;
    }
    if (k != keys.size())
        throw "an own key follows no shared key";
    return keys;
}

} // namespace common
