// The keys of the Novelk data file (".nvk"), in the order of the reader's
// key table: the position of a key is the number the reader dispatches on,
// Key("colr=") in a switch.
// A preview read knows only the first twelve, up to the view point.
#pragma once
#include "common/core/KeyTable.h"

#include <string_view>

namespace novelk {

inline constexpr common::KeyString Key{"colr=crgb=type=nxwi=xwid=nywi=ywid=nzwi=zwid=nblk=blok=vwpt="
                                       "grun=nnbc=nbcd=nbty=nbte=nbpo=rcls=name=patt=lamb=epsi=temp="
                                       "hglo=flux=tair=hcon=qcon=trad=titl=linr=hrbl=vwfc=rays=cycl="
                                       "iter=mxdt=mxod=mxnd=tmin=tmax=tin1=tin2=qmin=qmax=qin1=qin2="
                                       "rule=con1=con2=con3=ccen=dtas=nbor=bori=bor1=bor2=bory=bort="
                                       "borq=area=uval=rptf=rptu=nmat=mati=matc=maty=matt=matp=mxdc="
                                       "rpte=naue=rptp=rptq=uenf=grep=tsin="};
inline constexpr std::string_view kDataKeys = Key.keys;
inline constexpr int kDataKeyLength = static_cast<int>(common::kKeyLength);
inline constexpr int kDataKeyCount = Key.Count();
static_assert(kDataKeyCount == 79);

} // namespace novelk
