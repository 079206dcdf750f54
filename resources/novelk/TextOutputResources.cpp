// The text output window's resources: dialog 158 (one rich-text control that
// fills it), menu 162 and its accelerators 150, toolbar 162, and the Decimals
// dialog (157).
#include "common/ui/TextOutputResources.h"

#include "resources/novelk/NovelkIds.h"

namespace novelk {

common::TextOutputIds TextOutputWindowIds()
{
    return common::TextOutputIdsOf<common::block_text_output::Id>(0);
}

void RegisterTextOutputResources()
{
    auto& r = platform::Resources::Get();
    common::RegisterTextOutputWindow(r, TextOutputWindowIds(), IDR_TEXT_OUTPUT,
                                     {{"&Input Data", ID_TEXT_INPUT_DATA},
                                      {"&Results", ID_TEXT_RESULTS},
                                      {"Corner &Nodes", ID_TEXT_CORNER_NODES},
                                      {"Node &BCs", ID_TEXT_NODE_BCS},
                                      {"&View Factors", ID_TEXT_VIEW_FACTORS}});
}

} // namespace novelk
