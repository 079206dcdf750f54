// The text output window's resources: dialog 158 (one rich-text control that
// fills it), menu 162 and its accelerators 150, toolbar 162, and the Decimals
// dialog (157).
#include "common/ui/TextOutputResources.h"

#include "resources/novelk/NovelkIds.h"

namespace novelk {

common::TextOutputIds TextOutputWindowIds()
{
    common::TextOutputIds ids = common::MakeTextOutputIds(
        {IDD_TEXT_OUTPUT, IDR_TEXT_OUTPUT_ACCEL, IDR_TEXT_OUTPUT, IDC_TEXT_OUTPUT_EDIT},
        {IDS_TEXT_OUTPUT_TITLE, IDS_WORD_FILTER, IDS_OPEN_FAILED},
        {ID_TEXT_SAVE_AS, ID_TEXT_PRINT, ID_TEXT_EXIT, ID_TEXT_COPY, 0, ID_TEXT_DECIMALS});
    return ids;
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
