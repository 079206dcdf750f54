// Error messages shown by commands, Esc check, temporary files and duration texts.
#include "gelmar/model/store/EngineServices.h"

#include "common/core/TempFiles.h"
#include "gelmar/model/store/EngineHost.h"
#include "platform/core/Ascii.h"
#include "platform/core/FileAccess.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace gelmar {

void ShowError(EngineHost& host, const EngineError& error)
{
    host.MessageBox(error.Message(), MessageStyle::Ok);
}

void ReportOutOfMemory(EngineHost& host)
{
    ShowError(host, EngineError::Memory());
}
void ReportOpenFailure(EngineHost& host, const std::string& path)
{
    ShowError(host, EngineError::FileOpen(path));
}
void ReportSyntaxError(EngineHost& host, const std::string& path, int line)
{
    ShowError(host, EngineError::Syntax(path, line));
}

void RemoveTempFiles(const common::WorkFolder& folder)
{
    // Only these three fixed names are removed here; the numbered step files go through
    // RemoveStepFiles.
    common::RemoveTempFiles(folder, {"tmp.sol", "tmp.flx", "tmp.vwf"});
}


bool IsStepFileName(const std::string& name)
{
    // Matching is done on a lower-cased copy, so "TMP0012.SOL" is treated like "tmp0012.sol".
    std::string lower = name;
    for (char& ch : lower)
        ch = platform::AsciiLower(ch);
    // Eleven characters is the shortest valid name: "tmp", four digits and a four-character
    // extension, as in "tmp0012.sfx".
    if (lower.size() < 11 || lower.compare(0, 3, "tmp") != 0)
        return false;
    // The last four characters must be the dot and extension, and everything between "tmp" and
    // them must be digits: "tmp12345.flx" passes, while "tmp12a4.sol" fails.
    const std::string ext = lower.substr(lower.size() - 4);
    return std::all_of(lower.begin() + 3, lower.end() - 4, [](char ch) { return ch >= '0' && ch <= '9'; }) &&
           (ext == ".sol" || ext == ".flx" || ext == ".sfx" || ext == ".sfd");
}

void RemoveStepFiles(const common::RunFolder& workFolder)
{
    namespace fs = std::filesystem;
    const std::optional<std::string> folder = workFolder.Folder();
    if (!folder)
        return;
    std::error_code ec;
    // Paths are collected first and deleted after the loop, so the folder is not changed while it
    // is being iterated.
    std::vector<fs::path> doomed;
    // An iteration error ends the loop quietly, and the files found up to that point are still
    // removed.
    for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
        // A link goes itself, whatever it points to (or not); its target
        // stays. A folder of such a name is no step file.
        std::error_code typeError;
        // symlink_status judges a link as itself, so a link whose target is missing still matches
        // and is removed.
        const fs::file_status status = it->symlink_status(typeError);
        if (!typeError && (fs::is_symlink(status) || fs::is_regular_file(status)) &&
            IsStepFileName(it->path().filename().string()))
            doomed.push_back(it->path());
    }
    for (const auto& p : doomed)
        platform::RemoveFile(p.string());
}

void RemoveEarlierStepFiles(const common::RunFolder& workFolder, bool& pending)
{
    if (!pending)
        return;
    RemoveStepFiles(workFolder);
    // The flag is cleared only after the removal, so later calls in the same run do nothing.
    pending = false;
}

std::string FormatTimeDHMS(long long t)
{
    long long d = 0, h = 0, m = 0, s = 0;
    // A zero or negative duration leaves every field 0; 90061 s gives 1 day, 1 h, 1 min, 1 s,
    // which reads "0001:01:01:01".
    if (t > 0) {
        s = t % 60;
        m = (t / 60) % 60;
        h = (t / 3600) % 24;
        d = t / 86400;
        // The cap keeps the day field at four digits.
        if (d > 9999)
            d = 9999;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04lld:%02lld:%02lld:%02lld", d, h, m, s);
    return buf;
}

long long ParseTimeDHMS(const std::string& text)
{
    // Fields of at most 4, 2, 2 and 2 characters, each after optional blanks.
    const int widths[4] = {4, 2, 2, 2};
    long long v[4] = {};
    std::size_t p = 0;
    // Each field reads up to its width, counting a sign; "0001020304" and "   1 2 3 4" both give
    // ((1*24+2)*60+3)*60+4 = 93784.
    for (int f = 0; f < 4; ++f) {
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
            ++p;
        int taken = 0;
        bool negative = false;
        // A sign uses up one character of the field's width, so "-12" in a two-character field
        // reads only -1.
        if (p < text.size() && (text[p] == '-' || text[p] == '+')) {
            negative = text[p] == '-';
            ++p;
            ++taken;
        }
        int digits = 0;
        long long value = 0;
        while (p < text.size() && taken < widths[f] && text[p] >= '0' && text[p] <= '9') {
            value = value * 10 + (text[p] - '0');
            ++p;
            ++taken;
            ++digits;
        }
        // A field that starts with no digit, such as at a ':' separator or at the end of the text,
        // makes the whole result 0.
        if (digits == 0)
            return 0;
        v[f] = negative ? -value : value;
    }
    // Fields are combined as signed values, so a minus sign in any field can make the total
    // negative.
    return ((v[0] * 24 + v[1]) * 60 + v[2]) * 60 + v[3];
}

} // namespace gelmar
