// Every item of every menu, toolbar and accelerator table of Dralo's
// windows has a command handler somewhere on its window's route, and an
// update rule that enables it in some state the program reaches: the items
// that do not are listed here, each with its reason.
#include "AppFixture.h"
#include "common/testing/CommandSurvey.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/BorderView.h"
#include "dralo/app/DistView.h"
#include "dralo/app/GrepView.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/ThermView.h"
#include "dralo/app/UvalView.h"
#include "dralo/graphics/GraphicOutputDlg.h"
#include "dralo/graphics/TextOutputDlg.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"
#include "resources/dralo/DraloOutputIds.h"

namespace dralo::test {
namespace {

using common::testing::CommandBars;
using common::testing::ExpectedItem;
using common::testing::Given;
using common::testing::OpenModalByCommand;
using common::testing::OpenViewByCommand;

class MenuCommandsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartWithWall();
    }
};

TEST_F(MenuCommandsTest, EveryCommandHasAHandlerThatCanRun)
{
    const CommandBars main{"Main window", {IDR_MAINFRAME}, {IDR_MAINFRAME}, {IDR_MAINFRAME}};
    const CommandBars graphic{
        "Graphic output", {IDR_GRAPHIC_OUTPUT}, {IDR_GRAPHIC_OUTPUT}, {IDR_GRAPHIC_OUTPUT}};
    const CommandBars text{"Text output", {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT}};
    CMainFrame& frame = *Main();
    // The bitmap zoomed in at its centre: Pan, Zoom Out, Zoom Total and
    // Previous View need a view other than the total one.
    const auto zoomedIn = [](CBitmapView& view) {
        CRect client;
        view.GetClientRect(&client);
        const CPoint centre((client.left + client.right) / 2, (client.top + client.bottom) / 2);
        view.SetTool(BitmapTool::ZoomIn);
        view.OnLButtonDown(0, centre);
        view.OnLButtonUp(0, centre);
    };
    // The present colours listed, the first one's row copied and the focus
    // on the second: Paste Row, and the colour commands of the Edit menu,
    // which act on the present colour the focused table shows.
    const auto rowCopied = [&frame](CThermView& view) {
        frame.ExecuteCommand(ID_LIST_PRESENT);
        // The table takes the keyboard focus (which a window the test
        // activates need not get): the bitmap highlights its colour.
        static_cast<CWnd&>(view).OnSetFocus(nullptr);
        view.SetGridFocus(1, 1);
        frame.ExecuteCommand(ID_COPY_ROW);
        view.SetGridFocus(2, 1);
    };
    // Then the focus on each further present colour in turn: Set Reduced
    // Heat Transfer, say, needs a surface colour of the normal rule.
    std::vector<std::function<void(CThermView&)>> colourRows = {rowCopied};
    for (int row = 3; row <= 8; ++row)
        colourRows.push_back([row](CThermView& view) {
            if (row < view.GetGrid()->GetRowCount())
                view.SetGridFocus(row, 1);
        });
    // The picture zoomed by the wheel at its centre, then filled otherwise
    // (the fill shown is disabled).
    const auto pictureZoomed = [](CGraphicOutputDlg& dlg) {
        const CRect pane = dlg.PicturePaneRect();
        CPoint screen((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2);
        dlg.Pane().ClientToScreen(&screen);
        dlg.PaneMouseWheel(120, screen);
    };
    const std::vector<common::testing::SurveyedWindow> windows = {
        {"Bitmap", &main, OpenViewByCommand<CBitmapView>(frame, ID_BITMAP, {[](CBitmapView&) {}, zoomedIn})},
        {"Measures", &main, OpenViewByCommand<CMeasureView>(frame, ID_MEASURES)},
        {"Colours", &main, OpenViewByCommand<CThermView>(frame, ID_COLOURS, colourRows)},
        {"Graphic Report Definition", &main, OpenViewByCommand<CGrepView>(frame, ID_GRAPHIC_REPORT)},
        {"Borderline BCs", &main, OpenViewByCommand<CBorderView>(frame, ID_BORDERLINE_BCS)},
        {"Distances", &main, OpenViewByCommand<CDistView>(frame, ID_DISTANCES)},
        {"Border U Values", &main, OpenViewByCommand<CUvalView>(frame, ID_BORDER_U_VALUES)},
        {"Graphic output", &graphic,
         OpenModalByCommand<CGraphicOutputDlg>(frame, ID_GRAPHIC_OUTPUT,
                                               {[](CGraphicOutputDlg&) {}, pictureZoomed,
                                                Given<CGraphicOutputDlg>(ID_GRAPHIC_FILL_MATERIALS)})},
        // Copy needs a selection; the page shown is disabled, so each page
        // that has data is shown in turn.
        {"Text output", &text,
         OpenModalByCommand<CTextOutputDlg>(frame, ID_TEXT_OUTPUT,
                                            {Given<CTextOutputDlg>(TextOutputWindowIds().selectAll),
                                             Given<CTextOutputDlg>(ID_TEXT_RESULTS),
                                             Given<CTextOutputDlg>(ID_TEXT_INPUT_DATA)})},
    };
    const std::vector<common::testing::SurveyState> states = {
        {"without results", [] {}},
        {"with results", [this] { Command(ID_CALC_SYSTEM); }},
        // The language in force is disabled: another one is chosen.
        {"another language", [] { TheEngine().parameters.lang = 1; }},
        // Undo needs an edit, Redo an edit undone; an edit marks the results
        // out of date, so it comes last. Undo shows the Title dialog again,
        // closed here.
        {"title edited",
         [this] {
             platform::TestHook::Get().PushDialogScript([](CDialog& d) {
                 d.SetDlgItemText(1018, "Edited title");
                 d.ClickButton(IDOK);
             });
             Command(ID_TITLE);
         }},
        {"title edit undone",
         [this] {
             platform::TestHook::Get().PushDialogScript([](CDialog& d) { d.ClickButton(IDCANCEL); });
             Command(ID_EDIT_UNDO);
         }},
    };
    const common::testing::CommandSurvey survey = SurveyCommands(windows, states);

    const std::vector<ExpectedItem> withoutHandler = {
        {"Main window", "File > New Template...",
         "no handler yet: the document's New Template (a new model from a bitmap's palette)"},
        {"Main window", "Edit > Calc Zones",
         "no handler yet: the document's Calc Zones (the colours' zone counts in the Measures table)"},
        {"Main window", "Edit > Convert To TRANSMAT", "no handler yet: the document's Convert To TRANSMAT"},
        {"Main window", "Edit > Load Palette...",
         "no handler yet: the document's Load Palette (the colour table from a bitmap's palette)"},
        {"Main window", "Edit > Rotate 90°", "no handler yet: the document's Rotate 90° of the bitmap"},
        {"Main window", "Edit > Convert Pixel Values...",
         "no handler yet: the document's Convert Pixel Values and its dialog"},
        {"Main window", "Edit > EN 10077 Preparation", "no handler yet: the document's EN 10077 Preparation"},
    };
    ExpectSurveyList(survey.withoutHandler, withoutHandler, "items without a handler");
    // Handled, but enabled only in a state of the model that this test does
    // not set up yet.
    const std::vector<ExpectedItem> neverEnabled = {
        {"Main window", "Edit > Cavity Emissivities...",
         "enabled in the Colours table on a cavity colour (EQUIMAT with a surface rule)"},
        {"Main window", "Edit > Fill Line Drawing",
         "enabled when exactly two colours are present (a line drawing)"},
    };
    ExpectSurveyList(survey.neverEnabled, neverEnabled, "items never enabled");
}

} // namespace
} // namespace dralo::test
