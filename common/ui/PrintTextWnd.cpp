// CPrintTextWnd: inserting formatted runs and printing the text in pages.
#include "common/ui/PrintTextWnd.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractTextDocumentLayout>
#include <QGridLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <ctime>
#include <memory>

namespace common {

QTextEdit* CPrintTextWnd::Widget() const
{
    return qobject_cast<QTextEdit*>(m_widget);
}

QTextEdit* CPrintTextWnd::Edit() const
{
    ShowPending();
    return Widget();
}

void CPrintTextWnd::ShowPending() const
{
    QTextEdit* edit = Widget();
    if (!m_pending || !edit)
        return;
    QTextDocument* doc = m_pending;
    m_pending = nullptr;
    // The document shown so far is the edit's own, which it deletes when it
    // takes another, or an earlier one of this window's.
    QTextDocument* old = edit->document();
    const bool ours = old && old != doc && old->parent() == edit;
    // The edit lays the new document out lazily: what is in view at once,
    // the rest while the window is idle.
    edit->setDocument(doc);
    if (ours)
        delete old;
}

QTextDocument* CPrintTextWnd::TargetDocument(QTextEdit& edit)
{
    if (m_pending)
        return m_pending;
    QTextDocument* shown = edit.document();
    if (!shown->isEmpty())
        return shown;
    // An empty window: the text goes into a copy of its document (fonts,
    // margins, text options) that is not laid out as the text goes in.
    m_pending = shown->clone(&edit);
    return m_pending;
}

void CPrintTextWnd::ConnectControl()
{
    if (QTextEdit* edit = Edit())
        QObject::connect(edit, &QTextEdit::selectionChanged, edit, [] { RequestIdleUpdate(); });
}

namespace {

// The parts of a run's format the window shows.
bool SameLook(const CRtfRun& a, const CRtfRun& b)
{
    for (std::size_t i = 0; i < a.switches.size(); ++i)
        if (a.switches[i].on != b.switches[i].on)
            return false;
    return a.fontIndex == b.fontIndex && a.fontSize == b.fontSize;
}

// Appends UTF-8 text as UTF-16: ASCII widened in place, anything else
// through Qt's decoder.
void AppendUtf8(QString& s, const std::string& text)
{
    const qsizetype at = s.size();
    s.resize(at + static_cast<qsizetype>(text.size()));
    char16_t* out = reinterpret_cast<char16_t*>(s.data()) + at;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            s.truncate(at);
            s += QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            return;
        }
        *out++ = byte;
    }
}

QTextCharFormat RunFormat(const CRtfRun& format, const std::vector<std::string>& fonts)
{
    QTextCharFormat f;
    const int index = format.fontIndex;
    if (index >= 0 && index < static_cast<int>(fonts.size()))
        f.setFontFamilies({QString::fromStdString(fonts[index])});
    f.setFontPointSize(format.fontSize / 2.0);
    f.setFontWeight(format.switches[CRtfRun::kBold].on ? QFont::Bold : QFont::Normal);
    f.setFontUnderline(format.switches[CRtfRun::kUnderline].on || format.switches[CRtfRun::kWordUnderline].on);
    f.setFontItalic(format.switches[CRtfRun::kItalic].on);
    f.setFontStrikeOut(format.switches[CRtfRun::kStrike].on);
    return f;
}

} // namespace

void CPrintTextWnd::InsertRuns(const std::vector<CRtfTextRun>& runs, const std::vector<std::string>& fonts)
{
    QTextEdit* edit = Widget();
    if (!edit)
        return;
    // The window shows the text it is given; it keeps no undo steps of it.
    // One edit block per hand-over lets a shown document lay out the new
    // text once instead of after every run.
    QTextDocument* doc = TargetDocument(*edit);
    doc->setUndoRedoEnabled(false);
    // The runs go at the end of the text; the window's own cursor stays, so
    // the view neither scrolls nor lays out the whole text.
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    // The document counts one paragraph end more than the text has.
    long length = static_cast<long>(doc->characterCount()) - 1;
    // Rows share their format: the text of runs that look alike goes in as
    // one piece, and a format is built again only when the look changes.
    // The hand-over is one paragraph: its line ends are line breaks but the
    // last, which ends it. The text of a look is gathered in one buffer that
    // keeps its room from piece to piece and is rewritten in place.
    const CRtfRun* last = nullptr;
    QString pending;
    // Whether the text before the pending piece ends in an underlined blank.
    bool underlinedBlankBefore = false;
    std::size_t bytes = 0;
    for (const CRtfTextRun& run : runs)
        bytes += run.text.size();
    pending.reserve(static_cast<qsizetype>(std::min<std::size_t>(bytes, std::size_t(1) << 24)));
    const auto flush = [&](bool final) {
        if (last && !pending.isEmpty()) {
            // "\r\n" ends a line as "\n" does. Empty lines at the very start
            // stay paragraphs: the first one keeps the height of the
            // document's own first paragraph. A line that ends in underlined
            // blanks ends its paragraph too: before a line break the layout
            // leaves trailing blanks out of the underline, at a paragraph's
            // end it keeps them, as a listing's units row wants.
            const QTextCharFormat format = RunFormat(*last, fonts);
            const bool underlined = format.fontUnderline();
            bool leading = cursor.atStart();
            bool endsWithLine = false;
            QChar* text = pending.data();
            const qsizetype n = pending.size();
            qsizetype w = 0;
            for (qsizetype i = 0; i < n; ++i) {
                QChar c = text[i];
                if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                    continue;
                endsWithLine = c == u'\n';
                if (endsWithLine) {
                    const bool underlinedBlank = w > 0 ? underlined && text[w - 1] == u' ' : underlinedBlankBefore;
                    if (!leading && !underlinedBlank)
                        c = QChar::LineSeparator;
                } else {
                    leading = false;
                }
                text[w++] = c;
            }
            pending.truncate(w);
            if (final && endsWithLine)
                pending[w - 1] = u'\n';
            cursor.insertText(pending, format);
            underlinedBlankBefore = underlined && w > 0 && pending[w - 1] == u' ';
        }
        pending.truncate(0);
    };
    for (const CRtfTextRun& run : runs) {
        qsizetype room = -1;
        if (m_limit > 0) {
            room = m_limit - length - static_cast<long>(pending.size());
            if (room <= 0)
                break;
        }
        if (last && !SameLook(*last, run.format)) {
            flush(false);
            length = static_cast<long>(doc->characterCount()) - 1;
        }
        last = &run.format;
        const qsizetype at = pending.size();
        AppendUtf8(pending, run.text);
        if (room >= 0 && pending.size() - at > room) {
            // Never half a surrogate pair.
            qsizetype keep = room;
            if (pending.at(at + keep - 1).isHighSurrogate())
                --keep;
            pending.truncate(at + keep);
        }
    }
    flush(true);
    cursor.endEditBlock();
}

std::string CPrintTextWnd::GetPlainText() const
{
    QTextEdit* edit = Edit();
    return edit ? edit->toPlainText().toStdString() : std::string();
}

void CPrintTextWnd::Clear()
{
    delete m_pending;
    if (QTextEdit* edit = Widget())
        edit->clear();
}

long CPrintTextWnd::GetTextLength() const
{
    QTextEdit* edit = Edit();
    // The document counts one paragraph end more than the text has.
    return edit ? static_cast<long>(edit->document()->characterCount()) - 1 : 0;
}

void CPrintTextWnd::GetSel(long& nStart, long& nEnd) const
{
    nStart = nEnd = 0;
    if (QTextEdit* edit = Edit()) {
        const QTextCursor cursor = edit->textCursor();
        nStart = cursor.selectionStart();
        nEnd = cursor.selectionEnd();
    }
}

void CPrintTextWnd::SetSel(long nStart, long nEnd)
{
    QTextEdit* edit = Edit();
    if (!edit)
        return;
    const long length = GetTextLength();
    const auto clamp = [length](long v) { return v < 0 || v > length ? length : v; };
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(static_cast<int>(clamp(nStart)));
    cursor.setPosition(static_cast<int>(clamp(nEnd)), QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
}

void CPrintTextWnd::Copy()
{
    if (QTextEdit* edit = Edit())
        edit->copy();
}

LRESULT CPrintTextWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPY) {
        Copy();
        return 0;
    }
    return CRichEditCtrl::WindowProc(message, wParam, lParam);
}

CPrintTextWnd& operator<<(CPrintTextWnd& wnd, CRtfDocument& doc)
{
    const std::vector<std::string> fonts = doc.Fonts();
    wnd.InsertRuns(doc.TakeRuns(), fonts);
    return wnd;
}

void CPrintTextWnd::PrintText(CDC* pDC)
{
    QTextEdit* edit = Edit();
    if (!pDC || !edit)
        return;
    // The page area in device pixels, half an inch inside the printable
    // area; the footer takes a band at its bottom.
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX), dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    const CRect page(dpiX / 2, dpiY / 2, pDC->GetDeviceCaps(HORZRES) - dpiX / 2,
                     pDC->GetDeviceCaps(VERTRES) - dpiY / 2);
    CFont footerFont;
    footerFont.CreatePointFont(90, "Arial", pDC);
    CFont* old = pDC->SelectObject(&footerFont);
    const int lineHeight = pDC->GetTextExtent("X").cy;
    pDC->SelectObject(old);
    const int footer = 2 * lineHeight;
    const QRectF textRect(page.left, page.top, page.Width(), page.Height() - footer);

    std::unique_ptr<QTextDocument> doc(edit->document()->clone());
    doc->documentLayout()->setPaintDevice(pDC->GetDevice());
    doc->setPageSize(textRect.size());
    const int pages = std::max(1, doc->pageCount());

    if (pDC->StartDoc("Quenmark") <= 0) {
        AfxMessageBox("Print failure!");
        return;
    }
    char label[64] = {};
    const std::time_t now = std::time(nullptr);
    std::string when = std::ctime(&now);
    while (!when.empty() && (when.back() == '\n' || when.back() == '\r'))
        when.pop_back();
    for (int p = 0; p < pages; ++p) {
        if (pDC->StartPage() <= 0) {
            AfxMessageBox("Error starting new page!");
            pDC->AbortDoc();
            return;
        }
        if (QPainter* qp = pDC->GetQtPainter()) {
            qp->save();
            qp->translate(textRect.left(), textRect.top() - p * textRect.height());
            doc->drawContents(qp, QRectF(0, p * textRect.height(), textRect.width(), textRect.height()));
            qp->restore();
        }
        if (pDC->IsPrinting()) {
            CBrush frame(RGB(0, 0, 0));
            pDC->FrameRect(&page, &frame);
            old = pDC->SelectObject(&footerFont);
            pDC->SetBkMode(TRANSPARENT);
            CRect band(page.left + lineHeight, page.bottom - footer, page.right - lineHeight, page.bottom);
            pDC->DrawText(when, &band, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            std::snprintf(label, sizeof label, "p.%d of %d", p + 1, pages);
            pDC->DrawText(label, &band, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            pDC->SelectObject(old);
        }
        pDC->EndPage();
    }
    pDC->EndDoc();
}

BOOL FitRichEdit(CDialog& dialog, CPrintTextWnd& edit, UINT nID)
{
    if (!edit.SubclassDlgItem(nID, &dialog))
        return FALSE;
    if (QGridLayout* grid = dialog.GetControlLayout())
        grid->setContentsMargins(0, 0, 0, 0);
    return TRUE;
}

} // namespace common
