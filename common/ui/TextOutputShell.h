// CTextOutputShell: the text output window of the programs (dialog 158). A
// modal window over the main window with its own menu, accelerators and
// toolbar that shows one listing at a time in a rich-text control and copies,
// prints or saves it as an RTF file ("Word Document"); Decimals (dialog 157)
// sets the decimals of its numbers. The program's listings and their kinds
// are the derived window's; it hands over the commands that choose them as a
// table of command id, kind and whether that kind's data are there.
#pragma once
#include "common/core/RtfDocument.h"
#include "common/ui/DlgDecimals.h"
#include "common/ui/OutputToolBar.h"
#include "common/ui/PrintTextWnd.h"
#include "platform/ui/Accelerators.h"
#include "platform/ui/Dialog.h"

#include <functional>
#include <string>
#include <vector>

namespace common {

// The program's resources of the window and the ids of the shell's commands.
struct TextOutputIds {
    UINT dialog = 0;
    UINT accelerators = 0;
    UINT toolBar = 0;
    UINT richEdit = 0;
    // Strings: the caption's start, the Save As filter, the message of a file
    // that cannot be written ("%s" the path).
    UINT title = 0;
    UINT wordFilter = 0;
    UINT openFailed = 0;
    UINT saveAs = 0;
    UINT print = 0;
    UINT exit = 0;
    UINT copy = 0;
    UINT selectAll = 0;
    UINT decimals = 0;
    // The Decimals dialog: its number, whether it has view factors and the
    // ids of its fields.
    UINT decimalsDialog = IDD_DECIMALS;
    bool viewFactorDecimals = true;
    DecimalsFields decimalsFields;
};

// The ids a program's resources give the window, grouped as its resource
// header lists them: the window's resources, its strings and the shell's
// commands (0: a command the program does not offer).
struct TextOutputWindowResources {
    UINT dialog, accelerators, toolBar, richEdit;
};
struct TextOutputStrings {
    UINT title, wordFilter, openFailed;
};
struct TextOutputCommands {
    UINT saveAs, print, exit, copy, selectAll, decimals;
};
TextOutputIds MakeTextOutputIds(const TextOutputWindowResources& window, const TextOutputStrings& strings,
                                const TextOutputCommands& commands);

// The ids of a program whose window's resources, strings and commands are the
// enumerators of Ids under the names the programs give them (IDD_TEXT_OUTPUT,
// IDR_TEXT_OUTPUT_ACCEL, IDR_TEXT_OUTPUT, IDC_TEXT_OUTPUT_EDIT;
// IDS_TEXT_OUTPUT_TITLE, IDS_WORD_FILTER, IDS_OPEN_FAILED; ID_TEXT_SAVE_AS,
// ID_TEXT_PRINT, ID_TEXT_EXIT, ID_TEXT_COPY, ID_TEXT_DECIMALS), with the
// window's Select All (0: none).
template <class Ids> TextOutputIds TextOutputIdsOf(UINT selectAll)
{
    return MakeTextOutputIds(
        {Ids::IDD_TEXT_OUTPUT, Ids::IDR_TEXT_OUTPUT_ACCEL, Ids::IDR_TEXT_OUTPUT, Ids::IDC_TEXT_OUTPUT_EDIT},
        {Ids::IDS_TEXT_OUTPUT_TITLE, Ids::IDS_WORD_FILTER, Ids::IDS_OPEN_FAILED},
        {Ids::ID_TEXT_SAVE_AS, Ids::ID_TEXT_PRINT, Ids::ID_TEXT_EXIT, Ids::ID_TEXT_COPY, selectAll,
         Ids::ID_TEXT_DECIMALS});
}

// Where a program keeps the decimals of temperatures, heat flows and view
// factors (null: it keeps none of that kind).
struct TextDecimalPlaces {
    int* temperature = nullptr;
    int* flow = nullptr;
    int* viewFactor = nullptr;
};

// The decimals the listings use, the defaults Set As Default writes, and
// what to do when the defaults change.
struct TextDecimalsKept {
    TextDecimalPlaces shown;
    TextDecimalPlaces defaults;
    std::function<void()> defaultsChanged;
};

// What the window takes from the program when it opens.
struct TextOutputSetup {
    TextOutputIds ids;
    // The data file's name without folder and extension, and the program's
    // data-file extension (".glm"): the caption shows both, Save As offers
    // the name.
    std::string dataFileStem;
    std::string dataFileExtension;
    bool toolBarVisible = true;
    // The most characters the window shows.
    long textLimit = 0;
    // The program's output path: the folder the Save As dialog starts in, set
    // to the file chosen.
    std::string* outputSavePath = nullptr;
    TextDecimalsKept decimals;
};

// The main window's toolbar is shown (true without a main window): the text
// output window then has its own.
bool MainToolBarVisible();

// The set-up of a window over the data file at `dataFilePath` (its program's
// extension, such as ".glm"), with the toolbar when the main window shows
// its own and Save As starting from `outputSavePath`.
TextOutputSetup MakeTextOutputSetup(const TextOutputIds& ids, const std::string& dataFilePath,
                                    const std::string& dataFileExtension, std::string* outputSavePath);

// A listing command: its menu and toolbar id, the kind of listing it shows,
// whether the data of that kind are there (none given: always), and whether
// its numbers follow the Decimals.
struct ListingCommand {
    UINT id = 0;
    int kind = 0;
    std::function<bool()> available;
    bool usesDecimals = true;
};

// The decimals of the listings' temperatures, heat flows and view factors.
struct TextDecimals {
    int temperature = 2;
    int flow = 2;
    int viewFactor = 4;
};

class CTextOutputShell : public CDialog {
  public:
    explicit CTextOutputShell(TextOutputSetup setup, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnSaveAs();
    void OnPrint();
    void OnCopy();
    void OnSelectAll();
    void OnDecimals();
    void OnUpdateCopy(CCmdUI* pCmdUI);

    CPrintTextWnd& RichEdit() { return m_richEdit; }
    COutputToolBar& ToolBar() { return m_toolBar; }

  protected:
    // Hands the parts of a listing to the window while it is built.
    using ListingHandOver = std::function<void(CRtfDocument&)>;
    // The listing of the current kind: streamed through the hand-over when it
    // is shown (the document returned is then empty), returned whole when it
    // is saved (no hand-over).
    virtual CRtfDocument WriteListing(const ListingHandOver& handOver) = 0;
    // The decimals the listings use, and the dialog's choice (with Set As
    // Default also the program's defaults): those the set-up says it keeps.
    virtual TextDecimals Decimals() const;
    virtual void SetDecimals(const TextDecimals& decimals, bool asDefault);
    // The listing shown has numbers that follow the decimals: as its listing
    // command says.
    virtual bool ListingUsesDecimals() const;

    // The listing of the current kind: shown in the window, or written to the
    // file chosen in Save As.
    void ShowListing(bool save);
    // The program's message for a file that cannot be opened, naming it.
    void ReportOpenFailed(const std::string& path);
    // The program's listing commands over the kind it keeps in `kept`: a
    // command whose data are there makes its kind the kept one and shows its
    // listing; its menu item is checked while its kind is shown and enabled
    // while another is shown and its data are there.
    void SetListingCommands(int& kept, std::vector<ListingCommand> commands);

  private:
    void FitRichEdit();
    BOOL CreateToolBar();
    // Runs or updates a listing command; false when `nID` is none of them.
    bool DispatchListingCommand(UINT nID, int nCode, CCmdUI* pCmdUI);

    TextOutputSetup m_setup;
    CommandMap m_commands;
    HACCEL m_hAccel = nullptr;
    CPrintTextWnd m_richEdit;
    COutputToolBar m_toolBar;
    // The file last chosen in Save As.
    std::string m_outputPath;
    int* m_listingKind = nullptr;
    std::vector<ListingCommand> m_listingCommands;
};

} // namespace common
