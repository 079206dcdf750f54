// Parven's text output window's resources: dialog 152 (one rich-text control
// that fills it), menu and toolbar 153, accelerators 151, and the Decimals
// dialog 154 with the program's field ids.
#include "common/ui/TextOutputResources.h"

#include "resources/parven/TextOutputIds.h"

namespace parven {

common::TextOutputIds TextOutputWindowIds()
{
    common::TextOutputIds ids = common::TextOutputIdsOf<TextOutputId>(0);
    ids.decimalsDialog = IDD_TEXT_DECIMALS;
    ids.decimalsFields = {IDC_DECIMALS_TEMPERATURE, IDC_DECIMALS_FLOW, IDC_DECIMALS_VIEW_FACTOR,
                          IDC_DECIMALS_SET_AS_DEFAULT};
    return ids;
}

void RegisterTextOutputResources()
{
    auto& r = platform::Resources::Get();
    common::RegisterTextOutputWindow(r, TextOutputWindowIds(), IDR_TEXT_OUTPUT,
                                     {{"&Input Data", ID_TEXT_INPUT_DATA},
                                      {"&Results", ID_TEXT_RESULTS},
                                      {"Interface &Temperatures", ID_TEXT_INTERFACE_TEMPERATURES},
                                      {"&View Factors", ID_TEXT_VIEW_FACTORS}});
}

} // namespace parven
