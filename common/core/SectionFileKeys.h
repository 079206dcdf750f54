// The keys of the section data file (".drl"): the bitmap section program
// reads and writes it, the block programs import it. A key's number is its
// position in the table; each key is four letters and "=". The values of a
// colour's keys are parsed and checked here once for every reader.
#pragma once
#include "common/core/KeyTable.h"
#include "common/core/NumberText.h"
#include "platform/core/Text1252.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace common {

inline constexpr std::string_view kSectionFileKeys =
    "titl=bmpf=name=rays=cycl=iter=colr=patt=type=rule=crob=crgr=crt1=crt2=crq1=crq2=wiob=wigr=wit1=wit2="
    "wiq1=wiq2=nbor=bori=bor1=bor2=bory=ndis=disi=dism=disd=diss=dix1=diy1=dix2=diy2=sid1=dis1=sid2=dis2="
    "sidp=dipa=difr=linr=ccen=rptf=rpsi=flk1=flk2=rufr=pixs=tris=strm=hrbl=vwfc=mxdt=mxod=mxnd=lamb=epsi="
    "temp=hglo=flux=tair=hcon=qcon=trad=con1=con2=con3=tric=tmin=tmax=tin1=tin2=qmin=qmax=qic1=qin1=qin2="
    "dtas=bort=borq=grep=pan1=pan2=sip2=dip2=usol=bsym=ulfc=urfc=utfc=ubfc=diuc=tsin=lcts=lwts=";

// The number of a key of the table; a key not in it does not compile.
consteval int SectionFileKey(std::string_view key)
{
    return KeyPosition(kSectionFileKeys, key);
}

// Colour types of the section file (`type`): 0, 1 and 7 are solid matter,
// 2..6 boundary conditions; and the number of rules a colour may name.
inline constexpr int kSectionColourTypes = 8;
inline constexpr int kSectionRuleLimit = 6;

enum class SectionValue {
    NotColourKey, // the key is none of a colour's values
    Read,         // stored
    Bad,          // a value that does not parse or is out of its range: nothing stored
};

// Reads the value of a colour key ("name=", "patt=", "type=", "rule=",
// "lamb=" .. "tric=") at p into the colour c, whose members carry the keys'
// names; value is the line's text after the key, as stored (Windows-1252).
// Integers are truncated toward zero; a pattern below 1 is 1; a mesh size
// is positive, emissivity is 0..1, a conductivity (0: a material that passes
// no heat), surface coefficients and cavity constants are not negative;
// every float is finite.
template <class Colour>
SectionValue ReadSectionColourValue(int key, const char* p, std::string_view value, Colour& c)
{
    double v = 0;
    const bool number = ScanDouble(p, v);
    const auto asInt = [&](long long lo, long long hi, std::int32_t& out) {
        const double t = std::trunc(v);
        if (!number || t < static_cast<double>(lo) || t > static_cast<double>(hi))
            return SectionValue::Bad;
        out = static_cast<std::int32_t>(t);
        return SectionValue::Read;
    };
    // lo: none, inclusive or exclusive bound; hi: an inclusive upper bound.
    enum Bound { Free, AtLeast, Above };
    const auto asFloat = [&](float& out, Bound bound = Free, float lo = 0.0f, float hi = 0.0f,
                             bool upper = false) {
        const auto f = static_cast<float>(v);
        if (!number || !std::isfinite(f) || (bound == AtLeast && !(f >= lo)) ||
            (bound == Above && !(f > lo)) || (upper && !(f <= hi)))
            return SectionValue::Bad;
        out = f;
        return SectionValue::Read;
    };
    switch (key) {
    case SectionFileKey("name="):
        c.name = platform::Cp1252ToUtf8(value);
        return SectionValue::Read;
    case SectionFileKey("patt="): {
        std::int32_t patt = 0;
        if (asInt(0, std::numeric_limits<int>::max(), patt) == SectionValue::Bad)
            return SectionValue::Bad;
        c.patt = std::max(patt, 1);
        return SectionValue::Read;
    }
    case SectionFileKey("type="):
        return asInt(0, kSectionColourTypes - 1, c.type);
    case SectionFileKey("rule="):
        return asInt(0, kSectionRuleLimit, c.rule);
    case SectionFileKey("lamb="):
        return asFloat(c.lamb, AtLeast);
    case SectionFileKey("epsi="):
        return asFloat(c.epsi, AtLeast, 0.0f, 1.0f, true);
    case SectionFileKey("temp="):
        return asFloat(c.temp);
    case SectionFileKey("hglo="):
        return asFloat(c.hglo, AtLeast);
    case SectionFileKey("flux="):
        return asFloat(c.flux);
    case SectionFileKey("tair="):
        return asFloat(c.tair);
    case SectionFileKey("hcon="):
        return asFloat(c.hcon, AtLeast);
    case SectionFileKey("qcon="):
        return asFloat(c.qcon);
    case SectionFileKey("trad="):
        return asFloat(c.trad);
    case SectionFileKey("con1="):
        return asFloat(c.con1, AtLeast);
    case SectionFileKey("con2="):
        return asFloat(c.con2, AtLeast);
    case SectionFileKey("con3="):
        return asFloat(c.con3, AtLeast);
    case SectionFileKey("tric="):
        return asFloat(c.tric, Above);
    default:
        return SectionValue::NotColourKey;
    }
}

} // namespace common
