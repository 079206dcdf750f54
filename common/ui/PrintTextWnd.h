// CPrintTextWnd: the rich-text window of the text output. Report runs from
// a CRtfDocument are streamed in at the end of its text, up to the window's
// text limit (what goes beyond it is not shown); the text can be selected,
// copied to the clipboard and printed page by page with a footer of date,
// time and page number. The window never parses RTF: it takes the runs as they are.
//
// A listing streamed into an empty window goes into a document of its own,
// which the window shows, laid out lazily, at its next use (any other
// member, such as SetSel): a long listing costs no layout of the lines out
// of view while it is built. Each hand-over of runs is one paragraph, its
// lines kept apart by line breaks, so that the document holds few blocks.
#pragma once
#include "common/core/RtfDocument.h"
#include "platform/ui/Controls.h"

#include <QPointer>

class QTextDocument;
class QTextEdit;
class CDialog;

namespace common {

class CPrintTextWnd : public CRichEditCtrl {
  public:
    // Appends the runs in their fonts and styles; text beyond the limit is
    // dropped. The view and the selection stay where they are.
    void InsertRuns(const std::vector<CRtfTextRun>& runs, const std::vector<std::string>& fonts);
    std::string GetPlainText() const;
    // Empties the text.
    void Clear();
    // The most characters the window holds (each line end counts as one);
    // 0 for no limit.
    void LimitText(long nChars) { m_limit = nChars; }
    long GetLimitText() const { return m_limit; }
    long GetTextLength() const;

    // Selection in characters; nEnd -1 is the end of the text. SetSel(0, 0)
    // puts the caret at the start and shows it.
    void GetSel(long& nStart, long& nEnd) const;
    void SetSel(long nStart, long nEnd);
    void SelectAll() { SetSel(0, -1); }
    // Puts the selection on the clipboard, as text and as formatted text.
    void Copy();

    // Prints on a printer DC; nothing happens without one.
    void PrintText(CDC* pDC);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  protected:
    // A selection change asks the windows to run their update handlers.
    void ConnectControl() override;

  private:
    QTextEdit* Widget() const;
    // The edit, with the text streamed in shown.
    QTextEdit* Edit() const;
    // The document the next runs go into.
    QTextDocument* TargetDocument(QTextEdit& edit);
    void ShowPending() const;
    long m_limit = 0;
    // The document being filled while the window still shows the one of
    // before; it belongs to the edit.
    mutable QPointer<QTextDocument> m_pending;
};

// Streams the document's runs into the window and empties its body.
CPrintTextWnd& operator<<(CPrintTextWnd& wnd, CRtfDocument& doc);

// Adopts dialog item nID as the window and lets it fill the dialog's
// control area, under its toolbar.
BOOL FitRichEdit(CDialog& dialog, CPrintTextWnd& edit, UINT nID);

} // namespace common
