// The keys of the steady block program's data file (".nvk"), in the order of
// its reader's key table: the position of a key is the number the reader
// dispatches on, NvkKey("colr="). A preview read knows only the first twelve,
// up to the view point.
#pragma once
#include "common/core/KeyTable.h"

#include <cstddef>
#include <string_view>

namespace kernels {

inline constexpr common::KeyString NvkKey{"colr=crgb=type=nxwi=xwid=nywi=ywid=nzwi=zwid=nblk=blok=vwpt="
                                          "grun=nnbc=nbcd=nbty=nbte=nbpo=rcls=name=patt=lamb=epsi=temp="
                                          "hglo=flux=tair=hcon=qcon=trad=titl=linr=hrbl=vwfc=rays=cycl="
                                          "iter=mxdt=mxod=mxnd=tmin=tmax=tin1=tin2=qmin=qmax=qin1=qin2="
                                          "rule=con1=con2=con3=ccen=dtas=nbor=bori=bor1=bor2=bory=bort="
                                          "borq=area=uval=rptf=rptu=nmat=mati=matc=maty=matt=matp=mxdc="
                                          "rpte=naue=rptp=rptq=uenf=grep=tsin="};
inline constexpr std::string_view kNvkKeys = NvkKey.keys;
inline constexpr int kNvkKeyLength = static_cast<int>(common::kKeyLength);
inline constexpr int kNvkKeyCount = NvkKey.Count();
static_assert(kNvkKeyCount == 79);

// Largest value of the file's 16-bit counts (blocks, cells of an axis).
inline constexpr std::size_t kNvkMaxCount16 = 0xFFFF;

enum class NvkReadMode {
    Open,    // replaces the model (File Open, the start-up model, batch runs)
    Preview, // the grid, colours and blocks up to the view point (the preview pane's own store)
    Insert,  // adds the file's colours, widths and blocks to the model (Insert File)
};

// The key of number `key`, "colr=" for 0.
constexpr std::string_view NvkKeyName(int key)
{
    return kNvkKeys.substr(static_cast<std::size_t>(key) * kNvkKeyLength, kNvkKeyLength);
}

} // namespace kernels
