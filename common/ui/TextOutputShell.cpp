// The text output window's shell: opening, caption, the rich-text control
// under the toolbar, accelerators, Save As, Print, Copy, Select All and
// Decimals.
#include "common/ui/TextOutputShell.h"

#include "common/ui/ActiveDocument.h"
#include "common/ui/DlgDecimals.h"
#include "common/ui/MainFrame.h"
#include "common/ui/OpenFailedMessage.h"
#include "common/ui/OutputWindowPlace.h"
#include "platform/core/StringTable.h"
#include "platform/ui/App.h"
#include "platform/ui/DocView.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Resources.h"

#include <QAction>
#include <algorithm>
#include <filesystem>
#include <utility>

namespace common {

// When the main window is not a CMainFrame, the toolbar counts as visible.
bool MainToolBarVisible()
{
    const auto* main = dynamic_cast<const CMainFrame*>(AfxGetMainWnd());
    return !main || main->ToolBarVisible();
}

// The three groups are copied into one flat set. The Decimals dialog's ids (decimalsDialog,
// viewFactorDecimals, decimalsFields) are not set here and keep TextOutputIds' initial values.
TextOutputIds MakeTextOutputIds(const TextOutputWindowResources& window, const TextOutputStrings& strings,
                                const TextOutputCommands& commands)
{
    TextOutputIds ids;
    ids.dialog = window.dialog;
    ids.accelerators = window.accelerators;
    ids.toolBar = window.toolBar;
    ids.richEdit = window.richEdit;
    ids.title = strings.title;
    ids.wordFilter = strings.wordFilter;
    ids.openFailed = strings.openFailed;
    ids.saveAs = commands.saveAs;
    ids.print = commands.print;
    ids.exit = commands.exit;
    ids.copy = commands.copy;
    ids.selectAll = commands.selectAll;
    ids.decimals = commands.decimals;
    return ids;
}

// Only the data file's stem is kept: "models/box.dat" gives "box". The caption's extension is the
// one passed in, not the file's own. outputSavePath is kept as a pointer, so every window given
// the same pointer shares it.
TextOutputSetup MakeTextOutputSetup(const TextOutputIds& ids, const std::string& dataFilePath,
                                    const std::string& dataFileExtension, std::string* outputSavePath)
{
    TextOutputSetup setup;
    setup.ids = ids;
    setup.dataFileStem = std::filesystem::path(dataFilePath).stem().string();
    setup.dataFileExtension = dataFileExtension;
    setup.toolBarVisible = MainToolBarVisible();
    setup.outputSavePath = outputSavePath;
    return setup;
}

// Each command id is bound to its handler, and the accelerator table is loaded once, here.
CTextOutputShell::CTextOutputShell(TextOutputSetup setup, CWnd* pParent)
    : CDialog(setup.ids.dialog, pParent), m_setup(std::move(setup)),
      m_commands({
          ::OnCommand(m_setup.ids.saveAs, &CTextOutputShell::OnSaveAs),
          ::OnCommand(m_setup.ids.print, &CTextOutputShell::OnPrint),
          ::OnCommand(m_setup.ids.exit, &CTextOutputShell::OnCancel),
          ::OnCommand(m_setup.ids.copy, &CTextOutputShell::OnCopy),
          OnUpdate(m_setup.ids.copy, &CTextOutputShell::OnUpdateCopy),
          ::OnCommand(m_setup.ids.selectAll, &CTextOutputShell::OnSelectAll),
          ::OnCommand(m_setup.ids.decimals, &CTextOutputShell::OnDecimals),
      })
{
    m_hAccel = LoadAccelerators(m_setup.ids.accelerators);
}

// With title "Results", stem "box", extension ".dat" and a modified document, the caption is
// "Results [box.dat *]". If the toolbar is wanted but cannot be created, the dialog has already
// been ended and no listing is written.
BOOL CTextOutputShell::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWaitCursor wait;
    PlaceOverMainWindow(*this);
    FitRichEdit();
    m_richEdit.LimitText(m_setup.textLimit);
    CDocument* doc = GetActiveDocumentOfMainFrame();
    SetWindowText(platform::LoadString(m_setup.ids.title) + " [" + m_setup.dataFileStem +
                  m_setup.dataFileExtension + (doc && doc->IsModified() ? " *" : "") + "]");
    if (m_setup.toolBarVisible && !CreateToolBar())
        return TRUE;
    ShowListing(false);
    return TRUE;
}

void CTextOutputShell::FitRichEdit()
{
    common::FitRichEdit(*this, m_richEdit, m_setup.ids.richEdit);
}

namespace {

// The caption of the menu item of `id` as a tool tip: without the mnemonic
// marks, the shortcut after the tab and a closing "..."; empty when no item
// has that id.
std::string MenuCaptionTip(const std::vector<platform::MenuItem>& items, UINT id)
{
    for (const platform::MenuItem& item : items) {
        // Popups are searched depth-first, and the first item with the id wins.
        if (!item.popup.empty()) {
            if (std::string tip = MenuCaptionTip(item.popup, id); !tip.empty())
                return tip;
            continue;
        }
        if (item.id != id)
            continue;
        // "&Save As...\tCtrl+S" becomes "Save As", and "R&&D" becomes "R&D".
        std::string caption = item.text.substr(0, item.text.find('\t'));
        if (caption.ends_with("..."))
            caption.resize(caption.size() - 3);
        std::string tip;
        for (std::size_t i = 0; i < caption.size(); ++i) {
            // A single '&' marks the mnemonic; "&&" stands for an ampersand.
            const bool ampersand = caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] == '&';
            if (caption[i] != '&' || ampersand)
                tip += caption[i];
            i += ampersand ? 1 : 0;
        }
        return tip;
    }
    return {};
}

} // namespace

// If the output toolbar cannot be created, the dialog ends as cancelled and FALSE is returned. A
// button that already has a tool tip keeps it.
BOOL CTextOutputShell::CreateToolBar()
{
    if (!CreateOutputToolBar(*this, m_toolBar, m_setup.ids.toolBar)) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    // A button whose command has no tool tip in the string table gets the
    // caption of its menu item.
    const platform::Resources& resources = platform::Resources::Get();
    const platform::DialogTemplate* window = resources.FindDialog(m_setup.ids.dialog);
    const platform::MenuTemplate* menu = window ? resources.FindMenu(window->menu) : nullptr;
    const platform::ToolBarTemplate* bar = resources.FindToolBar(m_setup.ids.toolBar);
    // Without the menu or the toolbar template, the buttons keep whatever text they already have.
    if (!menu || !bar)
        return TRUE;
    for (UINT id : bar->buttons) {
        QAction* button = m_toolBar.FindButton(id);
        if (!button || !button->toolTip().isEmpty())
            continue;
        const QString tip = QString::fromStdString(MenuCaptionTip(menu->items, id));
        button->setText(tip);
        button->setToolTip(tip);
    }
    return TRUE;
}

BOOL CTextOutputShell::PreTranslateMessage(MSG* pMsg)
{
    // Esc closes the window as cancelled; every other key may be a command.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return CDialog::PreTranslateMessage(pMsg);
    if (CDialog::PreTranslateMessage(pMsg))
        return TRUE;
    // Accelerators are tried only after the dialog's own handling declines the message.
    return m_hAccel && TranslateAccelerator(this, m_hAccel, pMsg);
}

LRESULT CTextOutputShell::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KICKIDLE) {
        // The toolbar follows the update handlers.
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, 0, 0, TRUE, FALSE);
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CTextOutputShell::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // Listing commands are tried first, then the command table, then the base dialog, so a listing
    // id never reaches m_commands.
    return DispatchListingCommand(nID, nCode, pCmdUI) || m_commands.Dispatch(this, nID, nCode, pCmdUI) ||
           CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

// `kept` is held by address, so it must outlive the shell. Its value is the listing kind shown,
// and a switch of listing writes the new kind into it.
void CTextOutputShell::SetListingCommands(int& kept, std::vector<ListingCommand> commands)
{
    m_listingKind = &kept;
    m_listingCommands = std::move(commands);
}

bool CTextOutputShell::DispatchListingCommand(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    const auto command = std::find_if(m_listingCommands.begin(), m_listingCommands.end(),
                                      [nID](const ListingCommand& c) { return c.id == nID; });
    if (command == m_listingCommands.end())
        return false;
    // Any listing id answers a query as handled, even when it is not available now.
    if (nCode == CN_QUERY)
        return true;
    const bool available = !command->available || command->available();
    if (nCode == CN_UPDATE_COMMAND_UI) {
        if (!pCmdUI)
            return false;
        // The current listing's command is checked and disabled. Another listing's command is
        // enabled only if its available test passes; a command with no test is always available.
        pCmdUI->Enable(*m_listingKind != command->kind && available);
        pCmdUI->SetCheck(*m_listingKind == command->kind);
        return true;
    }
    if (nCode != CN_COMMAND)
        return false;
    // A command for an unavailable listing is reported as handled, but nothing changes.
    if (available) {
        *m_listingKind = command->kind;
        CWaitCursor wait;
        ShowListing(false);
    }
    return true;
}

// With save false, the rich edit is rebuilt from WriteListing and the caret goes to the start.
// With save true, the same listing is written to m_outputPath, and a failed write is reported with
// the openFailed string.
void CTextOutputShell::ShowListing(bool save)
{
    if (!save) {
        m_richEdit.Clear();
        WriteListing([this](CRtfDocument& doc) { m_richEdit << doc; });
        m_richEdit.SetSel(0, 0);
        return;
    }
    const CRtfDocument doc = WriteListing(nullptr);
    if (const platform::FileSave saved = doc.WriteFile(m_outputPath); !saved)
        ShowWriteFailed(m_setup.ids.openFailed, m_outputPath, saved);
}

void CTextOutputShell::ReportOpenFailed(const std::string& path)
{
    ShowOpenFailed(m_setup.ids.openFailed, path);
}

void CTextOutputShell::OnCopy()
{
    m_richEdit.SendMessage(WM_COPY);
}

void CTextOutputShell::OnUpdateCopy(CCmdUI* pCmdUI)
{
    long start = 0, end = 0;
    m_richEdit.GetSel(start, end);
    pCmdUI->Enable(start != end);
}

void CTextOutputShell::OnSelectAll()
{
    m_richEdit.SelectAll();
}

// Any place without a pointer keeps the value TextDecimals starts with.
TextDecimals CTextOutputShell::Decimals() const
{
    const TextDecimalPlaces& shown = m_setup.decimals.shown;
    TextDecimals decimals;
    if (shown.temperature)
        decimals.temperature = *shown.temperature;
    if (shown.flow)
        decimals.flow = *shown.flow;
    if (shown.viewFactor)
        decimals.viewFactor = *shown.viewFactor;
    return decimals;
}

namespace {

// Only the places that have a pointer are written; the others are skipped.
void StoreTextDecimals(const TextDecimalPlaces& places, const TextDecimals& decimals)
{
    if (places.temperature)
        *places.temperature = decimals.temperature;
    if (places.flow)
        *places.flow = decimals.flow;
    if (places.viewFactor)
        *places.viewFactor = decimals.viewFactor;
}

} // namespace

// The shown values change every time. The defaults change only with asDefault, and then the
// defaultsChanged callback is called if one is set.
void CTextOutputShell::SetDecimals(const TextDecimals& decimals, bool asDefault)
{
    const TextDecimalsKept& kept = m_setup.decimals;
    StoreTextDecimals(kept.shown, decimals);
    if (!asDefault)
        return;
    StoreTextDecimals(kept.defaults, decimals);
    if (kept.defaultsChanged)
        kept.defaultsChanged();
}

// The first command of the current kind decides. With no listing kind set, or no command of that
// kind, the listing is taken to use decimals.
bool CTextOutputShell::ListingUsesDecimals() const
{
    for (const ListingCommand& command : m_listingCommands)
        if (m_listingKind && command.kind == *m_listingKind)
            return command.usesDecimals;
    return true;
}

// Cancel leaves everything as it was. After OK, the listing is rewritten only if it uses decimals.
void CTextOutputShell::OnDecimals()
{
    const TextDecimals now = Decimals();
    CDlgDecimals dlg(this, m_setup.ids.decimalsDialog, m_setup.ids.viewFactorDecimals, m_setup.ids.decimalsFields);
    dlg.m_temperature = now.temperature;
    dlg.m_flow = now.flow;
    dlg.m_viewFactor = now.viewFactor;
    if (dlg.DoModal() != IDOK)
        return;
    SetDecimals({dlg.m_temperature, dlg.m_flow, dlg.m_viewFactor}, dlg.m_setAsDefault != 0);
    if (ListingUsesDecimals())
        ShowListing(false);
}

// outputSavePath must not be null. The folder comes from the shared path, the last one saved
// through it, while the name always comes from the data file's stem. The chosen path is stored
// both in the shared string and in this window's m_outputPath before the listing is written.
void CTextOutputShell::OnSaveAs()
{
    namespace fs = std::filesystem;
    std::string& shared = *m_setup.outputSavePath;
    const fs::path folder = fs::path(shared).parent_path();
    const std::string& name = m_setup.dataFileStem;
    const std::string initial = folder.empty() ? name : (folder / name).string();
    const std::string filter = platform::LoadString(m_setup.ids.wordFilter);
    CFileDialog dlg(FALSE, "doc", initial.c_str(),
                    OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(),
                    this);
    if (dlg.DoModal() != IDOK)
        return;
    shared = dlg.GetPathName();
    m_outputPath = shared;
    CWaitCursor wait;
    ShowListing(true);
}

void CTextOutputShell::OnPrint()
{
    // The whole text is printed, with no selection or page range offered. When no printer DC is
    // returned, nothing is printed.
    CPrintDialog dlg(FALSE,
                     PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE |
                         PD_HIDEPRINTTOFILE,
                     this);
    if (dlg.DoModal() != IDOK)
        return;
    if (std::unique_ptr<CDC> dc = dlg.GetPrinterDC())
        m_richEdit.PrintText(dc.get());
}

} // namespace common
