// The two ends of the reports' text (see ReportSink.h).
#include "common/core/ReportSink.h"

namespace common {

void ReportTextSink::Title(std::string_view title)
{
    if (m_blankBeforeTitle)
        m_text += '\n';
    m_text += title;
    m_text += "\n\n";
}

void ReportTextSink::UnitLine(std::string_view line)
{
    if (!line.empty() && line.back() == '_') {
        line.remove_suffix(1);
        while (!line.empty() && line.back() == ' ')
            line.remove_suffix(1);
    }
    m_text += line;
    m_text += '\n';
}

void ReportTextSink::Row(std::string_view row)
{
    m_text += row;
    m_text += '\n';
}

// The underline reaches the marker "_" at the line's end: the marker goes,
// the blanks before it stay underlined.
void PageSink::UnitLine(std::string_view line)
{
    if (!line.empty() && line.back() == '_')
        line.remove_suffix(1);
    m_out.Underlined(line);
}

} // namespace common
