// Where the text of a report section goes. The same section builders write
// the report files and the pages of the text output window: a file takes
// plain lines, a page takes the title in bold, the unit lines underlined and
// hands long tables over to the window in parts. What differs between the
// two ends is decided here, never by a second copy of a section.
#pragma once
#include <string>
#include <string_view>

namespace novelk {

class ReportSink {
  public:
    virtual ~ReportSink() = default;
    // The report's title: a file writes "title\n\n", a page "\n", the title
    // in bold, "\n\n".
    virtual void Title(std::string_view title) = 0;
    virtual void Text(std::string_view text) = 0;
    // A unit line of the string table and "\n". A file cuts the underline
    // marker "_" at its end and the blanks before it; a page underlines the
    // text up to the marker.
    virtual void UnitLine(std::string_view line) = 0;
    // A line of a long table and "\n": a page counts it and hands every 20th
    // over to the window.
    virtual void Row(std::string_view row) = 0;
    // A page's row count restarts at n (the lines written before the table).
    virtual void StartRows(int n) = 0;
    // A page of the window: the few lines the pages lay out differently from
    // the files (the grid's unit line, the node-BC page's closing line).
    virtual bool IsPage() const = 0;
};

// The file end: plain UTF-8 text with "\n" line ends.
class ReportTextSink : public ReportSink {
  public:
    void Title(std::string_view title) override;
    void Text(std::string_view text) override { m_text += text; }
    void UnitLine(std::string_view line) override;
    void Row(std::string_view row) override;
    void StartRows(int) override {}
    bool IsPage() const override { return false; }

    const std::string& Str() const { return m_text; }

  private:
    std::string m_text;
};

} // namespace novelk
