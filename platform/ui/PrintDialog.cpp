// The print dialog over Qt's, and the printer DC it hands out.
#include "platform/ui/PrintDialog.h"

#include "platform/ui/App.h"
#include "platform/ui/FocusMessages.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/Wnd.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>

namespace {

// A DC that owns its printer; the painter on it ends before the printer goes.
class CPrinterDC : public CDC {
  public:
    explicit CPrinterDC(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer))
    {
        AttachDevice(m_printer.get(), true);
    }
    ~CPrinterDC() override { DeleteDC(); }

  private:
    std::unique_ptr<QPrinter> m_printer;
};

// The application's printer set-up on a new printer, and back.
void ApplySetup(QPrinter& printer, const CWinApp::PrinterSetup& setup)
{
    if (!setup.printerName.empty())
        printer.setPrinterName(QString::fromStdString(setup.printerName));
    if (!setup.outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(setup.outputFile));
    }
    if (setup.orientation != 0)
        printer.setPageOrientation(setup.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
    if (setup.greyScale)
        printer.setColorMode(QPrinter::GrayScale);
}

CWinApp::PrinterSetup SetupOf(const QPrinter& printer)
{
    CWinApp::PrinterSetup setup;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        setup.outputFile = printer.outputFileName().toStdString();
    else
        setup.printerName = printer.printerName().toStdString();
    setup.orientation =
        printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    setup.greyScale = printer.colorMode() == QPrinter::GrayScale;
    return setup;
}

// The set-up form chooses the printer, its paper, orientation and colour
// and prints nothing: it is titled so, its button that accepts reads "OK",
// and the page of the pages to print and the copies is left out.
void PresentAsSetup(QPrintDialog& dialog)
{
    dialog.setWindowTitle("Print Setup");
    dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* accept = box->button(QDialogButtonBox::Ok))
            accept->setText("OK");
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
        if (QWidget* copies = tabs->findChild<QWidget*>("copiesTab"))
            if (const int at = tabs->indexOf(copies); at >= 0)
                tabs->removeTab(at);
}

} // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : m_pParentWnd(pParentWnd), m_setupOnly(bPrintSetupOnly != FALSE)
{
    m_pd.Flags = dwFlags;
}

CPrintDialog::~CPrintDialog() = default;

int CPrintDialog::DoModal()
{
    m_printer.reset();
    CWinApp* app = AfxGetApp();
    if (std::optional<std::string> answer = platform::TestHook::Get().NextPrintDialogAnswer()) {
        if (answer->empty())
            return IDCANCEL;
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (app)
            ApplySetup(*m_printer, app->m_printerSetup);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(QString::fromStdString(*answer));
        return Accepted();
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (app)
        ApplySetup(*printer, app->m_printerSetup);
    QWidget* parent =
        m_pParentWnd && m_pParentWnd->GetWidget() ? m_pParentWnd->GetWidget()->window() : nullptr;
    const platform::detail::ModalActivation activation(parent);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !m_setupOnly && !(m_pd.Flags & PD_NOSELECTION));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, !m_setupOnly && !(m_pd.Flags & PD_NOPAGENUMS));
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, !m_setupOnly);
    if (m_setupOnly)
        PresentAsSetup(dialog);
    // Without any printer, printing to a file is the only way left.
    dialog.setOption(QAbstractPrintDialog::PrintToFile,
                     !(m_pd.Flags & PD_HIDEPRINTTOFILE) || QPrinterInfo::availablePrinters().isEmpty());
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    m_printer = std::move(printer);
    return Accepted();
}

// The set-up form keeps what was chosen and hands out no printer.
int CPrintDialog::Accepted()
{
    if (m_setupOnly) {
        if (CWinApp* app = AfxGetApp())
            app->m_printerSetup = SetupOf(*m_printer);
        m_printer.reset();
    }
    return IDOK;
}

std::unique_ptr<CDC> CPrintDialog::GetPrinterDC()
{
    if (!(m_pd.Flags & PD_RETURNDC) || !m_printer)
        return nullptr;
    return std::make_unique<CPrinterDC>(std::move(m_printer));
}

BOOL SetPrinterOrientation(CDC* pDC, CPrintInfo*, int orientation)
{
    auto* printer = pDC ? dynamic_cast<QPrinter*>(pDC->GetDevice()) : nullptr;
    if (!printer)
        return FALSE;
    const QPageLayout::Orientation wanted =
        orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (printer->pageLayout().orientation() != wanted)
        printer->setPageOrientation(wanted);
    return TRUE;
}
