// Where the text of a report goes. The same report builders write the report
// files and the pages of the text output windows: a file takes plain lines,
// a page takes the title in bold, the unit lines underlined and hands long
// tables over to the window in parts (the shared ListingWriter). What
// differs between the two ends is decided here, never by a second copy of a
// report.
#pragma once
#include "common/core/ListingWriter.h"

#include <string>
#include <string_view>

namespace common {

class ReportSink {
  public:
    virtual ~ReportSink() = default;
    // The report's title: a file writes "title\n\n" (after an empty line
    // when it asks for one), a page "\n", the title in bold, "\n\n".
    virtual void Title(std::string_view title) = 0;
    virtual void Text(std::string_view text) = 0;
    // A unit line of the string table and "\n". A file cuts an underline
    // marker "_" at its end and the blanks before it; a page underlines the
    // text up to the marker.
    virtual void UnitLine(std::string_view line) = 0;
    // A line of a long table and "\n": a page counts it and hands every 20th
    // over to the window.
    virtual void Row(std::string_view row) = 0;
    // A page's row count restarts at n (the lines written before the table).
    virtual void StartRows(int n) = 0;
    // A page's row count grows by n lines written between two tables.
    virtual void AddRows(int n) = 0;
    // A page of the window: for the few lines a program lays out
    // differently on its pages and in its files.
    virtual bool IsPage() const = 0;
};

// The file end: plain UTF-8 text with "\n" line ends.
class ReportTextSink : public ReportSink {
  public:
    // blankBeforeTitle: the file starts with an empty line, as the page does.
    explicit ReportTextSink(bool blankBeforeTitle = false) : m_blankBeforeTitle(blankBeforeTitle) {}

    void Title(std::string_view title) override;
    void Text(std::string_view text) override { m_text += text; }
    void UnitLine(std::string_view line) override;
    void Row(std::string_view row) override;
    void StartRows(int) override {}
    void AddRows(int) override {}
    bool IsPage() const override { return false; }

    const std::string& Str() const { return m_text; }

  private:
    bool m_blankBeforeTitle;
    std::string m_text;
};

// The page end, over the listing document of a text output window.
class PageSink : public ReportSink {
  public:
    explicit PageSink(ListingWriter& out) : m_out(out) {}

    void Title(std::string_view title) override { m_out.Title(title); }
    void Text(std::string_view text) override { m_out.Text(text); }
    void UnitLine(std::string_view line) override;
    void Row(std::string_view row) override { m_out.Row(row); }
    void StartRows(int n) override { m_out.StartRows(n); }
    void AddRows(int n) override { m_out.AddRows(n); }
    bool IsPage() const override { return true; }

  private:
    ListingWriter& m_out;
};

} // namespace common
