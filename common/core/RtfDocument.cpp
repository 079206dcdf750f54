// Run formatting, text escaping and the complete RTF text.
#include "common/core/RtfDocument.h"

#include "common/core/TextFileWriter.h"
#include "platform/core/Text1252.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace common {
namespace {

std::string Format(const char* format, int value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Length of the UTF-8 sequence at s (1 ... 4) and its code point; 0 when the
// bytes do not form a valid sequence.
int DecodeUtf8(std::string_view s, char32_t& cp)
{
    // Callers pass a non-empty view, since b(0) reads the first byte unchecked. The lead byte
    // fixes the length: C2–DF two bytes, E0–EF three, F0–F4 four. C0, C1 and F5–FF are refused
    // outright. For "é" (C3 A9): n=2, cp=0x03, then (0x03<<6)|0x29 = 0xE9.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    int n;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (s.size() < static_cast<std::size_t>(n))
        return 0;
    for (int i = 1; i < n; ++i) {
        if ((b(static_cast<std::size_t>(i)) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b(static_cast<std::size_t>(i)) & 0x3F);
    }
    // Rejects overlong forms, values past U+10FFFF and surrogates. For example, E0 80 80 decodes
    // to 0, which is below 0x800, so the function returns 0.
    const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// The document declares \ansicpg1252, so a reader takes the two lower-case hex digits as a code
// page 1252 byte.
std::string HexByte(unsigned char c)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\'%02x", c);
    return buffer;
}

std::string UnicodeEscape(char32_t cp)
{
    // \uN takes a signed 16-bit number; characters beyond the basic plane
    // are written as their surrogate pair. "?" stands in for readers
    // without Unicode.
    auto one = [](unsigned unit) {
        return Format("\\u%d?", static_cast<int>(static_cast<std::int16_t>(unit)));
    };
    if (cp < 0x10000)
        return one(static_cast<unsigned>(cp));
    const char32_t v = cp - 0x10000;
    return one(0xD800 + static_cast<unsigned>(v >> 10)) + one(0xDC00 + static_cast<unsigned>(v & 0x3FF));
}

} // namespace

// \plain resets the character format, so each run states its whole format. Every switch writes its
// on or off text. An alignment outside 0..2 falls back to \ql.
std::string CRtfRun::Prefix() const
{
    std::string s = "\\plain";
    for (const CRtfStyleSwitch& sw : switches)
        s += sw.on ? sw.onText : sw.offText;
    static const char* const kAlign[] = {"\\ql", "\\qc", "\\qr"};
    s += kAlign[alignment >= 0 && alignment <= 2 ? alignment : 0];
    s += Format("\\f%d", fontIndex) + Format("\\fs%d", fontSize) + Format("\\cb%d", background) +
         Format("\\cf%d", foreground);
    // The tab stop is set and the tab taken only for a positive position.
    if (tabPosition > 0)
        s += Format("\\tx%d\\tab", tabPosition);
    // The closing blank ends the last control word, so text that starts with a letter or digit is
    // not read as part of it.
    return s + " ";
}

namespace {

// A character written as it is: printable ASCII other than "\\", "{" and "}".
bool IsPlainRtfChar(unsigned char c)
{
    return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}';
}

} // namespace

void AppendRtfEscaped(std::string& out, std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        // Rows are mostly plain characters: they go over in one piece.
        std::size_t plain = i;
        while (plain < text.size() && IsPlainRtfChar(static_cast<unsigned char>(text[plain])))
            ++plain;
        if (plain != i) {
            out.append(text.data() + i, plain - i);
            i = plain;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            // "\n" ends the paragraph and \pard resets paragraph formatting. "\r" is dropped, so
            // "\r\n" yields one paragraph; other control bytes go out as hex.
            if (c == '\n')
                out += "\r\n\\par \\pard ";
            else if (c == '\\' || c == '{' || c == '}')
                out += {'\\', static_cast<char>(c)};
            else if (c == '\t')
                out += "\\tab ";
            else if (c != '\r')
                out += HexByte(c);
            continue;
        }
        char32_t cp = 0;
        const int n = DecodeUtf8(text.substr(i), cp);
        // An undecodable byte is written alone and only one byte is skipped, so a valid sequence
        // after it is still decoded.
        if (n == 0) {
            // A byte that is no UTF-8 is taken as a code page 1252 byte.
            out += HexByte(c);
            ++i;
            continue;
        }
        const std::string bytes = platform::Utf8ToCp1252(text.substr(i, static_cast<std::size_t>(n)));
        if (bytes.size() == 1 && bytes[0] != '?')
            out += HexByte(static_cast<unsigned char>(bytes[0]));
        else
            out += UnicodeEscape(cp);
        i += static_cast<std::size_t>(n);
    }
}

std::string RtfEscapeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendRtfEscaped(out, text);
    return out;
}

// The prefix is rebuilt only after a format change clears m_prefixValid, as SelectFont does. It is
// still written before every appended piece of text.
const std::string& CRtfDocument::CurrentPrefix()
{
    if (!m_prefixValid) {
        m_prefix = m_format.Prefix();
        m_prefixValid = true;
    }
    return m_prefix;
}

std::string& CRtfDocument::BodyTail()
{
    // A long listing grows piece by piece: what the body holds is never
    // copied to make room, and a piece emptied by TakeRuns keeps its room.
    constexpr std::size_t kPiece = std::size_t(1) << 20;
    // A new piece starts when the current one has less than 4096 bytes of its 1 MiB left. At
    // 1,044,500 bytes, 1,044,500+4096 exceeds 1,048,576, so a new piece is reserved.
    if (m_body.empty() || m_body.back().size() + 4096 > kPiece) {
        m_body.emplace_back();
        m_body.back().reserve(kPiece);
    }
    return m_body.back();
}

void CRtfDocument::AppendText(std::string_view text)
{
    // The RTF body and the runs are kept independently; a run holds the raw text with a copy of
    // the current format.
    if (m_keepBody) {
        std::string& body = BodyTail();
        body += CurrentPrefix();
        AppendRtfEscaped(body, text);
    }
    if (m_keepRuns)
        m_runs.push_back(CRtfTextRun{m_format, std::string(text)});
}

void CRtfDocument::AppendLine(std::string_view text)
{
    if (m_keepBody) {
        std::string& body = BodyTail();
        body += CurrentPrefix();
        AppendRtfEscaped(body, text);
        AppendRtfEscaped(body, "\n");
    }
    if (m_keepRuns) {
        std::string line;
        line.reserve(text.size() + 1);
        // The line and its "\n" form a single run.
        line.append(text).push_back('\n');
        m_runs.push_back(CRtfTextRun{m_format, std::move(line)});
    }
}

// A face already in the table keeps its index, and a new one is appended. That index is the \f
// number that Header writes.
void CRtfDocument::SelectFont(const std::string& face)
{
    m_prefixValid = false;
    for (std::size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i] == face) {
            m_format.fontIndex = static_cast<int>(i);
            return;
        }
    m_fonts.push_back(face);
    m_format.fontIndex = static_cast<int>(m_fonts.size() - 1);
}

// Fonts and colours are listed in table order, so fontIndex, background and foreground are indices
// into these tables. Page size and margins are in twips.
std::string CRtfDocument::Header() const
{
    std::string s = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl";
    for (std::size_t i = 0; i < m_fonts.size(); ++i)
        s += Format("{\\f%d ", static_cast<int>(i)) + RtfEscapeText(m_fonts[i]) + ";}";
    s += "}{\\colortbl";
    for (COLORREF c : m_colours)
        s += Format("\\red%d", GetRValue(c)) + Format("\\green%d", GetGValue(c)) +
             Format("\\blue%d;", GetBValue(c));
    s += "}\\paperw11909\\paperh16834\\margl1000\\margr1000\\margt1000\\margb1000 ";
    return s;
}

// All pieces are summed first so that the joined body is allocated once.
std::string CRtfDocument::Body() const
{
    std::size_t size = 0;
    for (const std::string& piece : m_body)
        size += piece.size();
    std::string body;
    body.reserve(size);
    for (const std::string& piece : m_body)
        body += piece;
    return body;
}

std::string CRtfDocument::BuildCompleteText() const
{
    // The final brace closes the group that "{\rtf1" opens.
    return Header() + Body() + "}";
}

platform::FileSave CRtfDocument::WriteFile(const std::string& path) const
{
    // Through a temporary file, so a failed write never loses the old file;
    // the body goes to the file as it is, never copied.
    const std::string header = Header();
    // The parts only view header and the body pieces, so header must stay alive until
    // SaveFileParts returns.
    std::vector<std::string_view> parts{header};
    parts.insert(parts.end(), m_body.begin(), m_body.end());
    parts.emplace_back("}");
    return SaveFileParts(path, parts);
}

std::vector<CRtfTextRun> CRtfDocument::TakeRuns()
{
    // Only the first piece survives, emptied, so its reserved room is reused. After this,
    // WriteFile writes just the header and the closing brace until more text is appended.
    m_body.resize(std::min<std::size_t>(m_body.size(), 1));
    if (!m_body.empty())
        m_body.front().clear();
    return std::exchange(m_runs, {});
}

RtfManipulator RtfFontName(const std::string& face)
{
    return {RtfManipulator::kFontName, face, 0};
}
RtfManipulator RtfFontSize(int halfPoints)
{
    return {RtfManipulator::kFontSize, {}, halfPoints};
}
RtfManipulator RtfStyleFlagA(bool on)
{
    return {RtfManipulator::kBold, {}, on ? 1 : 0};
}
RtfManipulator RtfStyleFlagB(bool on)
{
    return {RtfManipulator::kUnderline, {}, on ? 1 : 0};
}

// Flag A switches bold and flag B underline, each on when the value is non-zero.
CRtfDocument& RtfApply(CRtfDocument& document, const RtfManipulator& m)
{
    switch (m.kind) {
    case RtfManipulator::kFontName:
        document.SelectFont(m.face);
        break;
    case RtfManipulator::kFontSize:
        document.SetFontSize(m.value);
        break;
    case RtfManipulator::kBold:
        document.SetStyle(CRtfRun::kBold, m.value != 0);
        break;
    case RtfManipulator::kUnderline:
        document.SetStyle(CRtfRun::kUnderline, m.value != 0);
        break;
    }
    return document;
}

} // namespace common
