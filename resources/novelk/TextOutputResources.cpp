// The text output window's resources: dialog 158 (one rich-text control that
// fills it), menu 162 and its accelerators 150, toolbar 162, and the Decimals
// dialog (157).
#include "common/ui/TextOutputResources.h"

#include "resources/novelk/NovelkIds.h"

namespace novelk {

common::TextOutputIds TextOutputWindowIds()
{
    common::TextOutputIds ids;
    ids.dialog = IDD_TEXT_OUTPUT;
    ids.accelerators = IDR_TEXT_OUTPUT_ACCEL;
    ids.toolBar = IDR_TEXT_OUTPUT;
    ids.richEdit = IDC_TEXT_OUTPUT_EDIT;
    ids.title = IDS_TEXT_OUTPUT_TITLE;
    ids.wordFilter = IDS_WORD_FILTER;
    ids.openFailed = IDS_OPEN_FAILED;
    ids.saveAs = ID_TEXT_SAVE_AS;
    ids.print = ID_TEXT_PRINT;
    ids.exit = ID_TEXT_EXIT;
    ids.copy = ID_TEXT_COPY;
    ids.decimals = ID_TEXT_DECIMALS;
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
