// The page end of the reports' text: the sections of novelk/model/reports
// written into the text output window's listing document (bold title,
// underlined unit lines, rows handed over to the window every 20 lines).
#pragma once
#include "common/core/ListingWriter.h"
#include "novelk/model/reports/ReportSink.h"

namespace novelk {

class PageSink : public ReportSink {
  public:
    explicit PageSink(common::ListingWriter& out) : m_out(out) {}

    void Title(std::string_view title) override { m_out.Title(title); }
    void Text(std::string_view text) override { m_out.Text(text); }
    // The underline reaches the marker "_" at the line's end: the marker
    // goes, the blanks before it stay underlined.
    void UnitLine(std::string_view line) override;
    void Row(std::string_view row) override { m_out.Row(row); }
    void StartRows(int n) override { m_out.StartRows(n); }
    bool IsPage() const override { return true; }

  private:
    common::ListingWriter& m_out;
};

} // namespace novelk
