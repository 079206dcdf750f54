// Listing documents: font, title, headings, rows and their hand-over.
#include "common/core/ListingWriter.h"

#include "platform/core/StringTable.h"

namespace common {

namespace {

constexpr int kRowsPerHandOver = 20;

} // namespace

ListingWriter::ListingWriter(HandOver handOver) : m_handOver(std::move(handOver))
{
    // A saved listing is only written: its runs need not be kept; a shown
    // one only goes to the window: its RTF body need not be built.
    m_document.KeepRuns(Showing());
    m_document.KeepBody(!Showing());
    RtfApply(m_document, RtfFontName("Courier New"));
    RtfApply(m_document, RtfFontSize(20));
}

void ListingWriter::Title(std::string_view title)
{
    Text("\n");
    Bold(title);
    Text("\n\n");
}

void ListingWriter::Text(std::string_view text)
{
    m_document.AppendText(text);
}

void ListingWriter::Bold(std::string_view text)
{
    RtfApply(m_document, RtfStyleFlagA(true));
    m_document.AppendText(text);
    RtfApply(m_document, RtfStyleFlagA(false));
}

void ListingWriter::Underlined(std::string_view text)
{
    RtfApply(m_document, RtfStyleFlagB(true));
    m_document.AppendText(text);
    RtfApply(m_document, RtfStyleFlagB(false));
    m_document.AppendText("\n");
}

void ListingWriter::Heading(unsigned id)
{
    Text(platform::LoadString(id) + "\n");
}

void ListingWriter::Row(std::string_view row)
{
    m_document.AppendLine(row);
    if (!Showing())
        return;
    if (++m_rows >= kRowsPerHandOver) {
        m_handOver(m_document);
        m_rows = 0;
    }
}

void ListingWriter::Finish()
{
    if (Showing())
        m_handOver(m_document);
}

} // namespace common
