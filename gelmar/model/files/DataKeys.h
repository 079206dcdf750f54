// The keys of the Gelmar data file (".glm"), in the order of the reader's
// key table: the position of a key is the number the reader dispatches on,
// Key("colr=") in a switch.
#pragma once
#include "common/core/KeyTable.h"

#include <string_view>

namespace gelmar {

inline constexpr common::KeyString Key{"colr=crgb=type=nxwi=xwid=nywi=ywid=nzwi=zwid=nblk=blok=vwpt="
                                       "grun=nnbc=nbcd=nbty=nbte=nbpo=rcls=name=patt=lamb=epsi=temp="
                                       "hglo=flux=tair=hcon=qcon=trad=titl=linr=hrbl=vwfc=rays=cycl="
                                       "iter=mxdt=mxod=mxnd=tmin=tmax=tin1=tin2=qmin=qmax=qin1=qin2="
                                       "rule=con1=con2=con3=ccen=dtas=nbor=bori=bor1=bor2=bory=bort="
                                       "borq=nmat=mati=matc=maty=matt=matp=mxdc=funt=funr=funn=funp="
                                       "ro  =c   =lafu=cefu=tmpf=flxf=tafu=pcfu=trfu=nbtf=nbpf=botf="
                                       "boqf=matf=step=prec=calc=day0=XXXX=save=rptf=unlk=vent=veco="
                                       "vefl=nond=onod=nobl=oblk=nrpt=rept=solz=azno=lati=long=timz="
                                       "refg=refs=rffu=tras=alno=mapf=nsob=sobs=lmfu=hgfu=hcfu=ctrl="
                                       "csen=ctgf=cstu=cstd=cpur=cdto=cdtf=csrf=cdsf=ctdt=cdtp=czn1="
                                       "czn2=nctr=emfu=tsfu=rt1z=rt2x=rt3z=tsin="};
inline constexpr std::string_view kDataKeys = Key.keys;
inline constexpr int kDataKeyLength = static_cast<int>(common::kKeyLength);
inline constexpr int kDataKeyCount = Key.Count();

} // namespace gelmar
