#include "common/core/ResultOwner.h"

#include "platform/core/FileAccess.h"

#include <cstdint>
#include <cstdio>

namespace common {

namespace {

// The length of the longest prefix of text that is at most limit bytes and
// does not end inside a UTF-8 character.
std::size_t WholeCharacters(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    std::size_t n = limit;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

std::string RecordHead(char letter, const ResultOwner& owner)
{
    std::string head(1, letter);
    head += ' ';
    head += owner.program;
    head += ' ';
    head += owner.format;
    head += ' ';
    head += owner.fingerprint;
    return head;
}

} // namespace

std::string OwnerRecordLine(char letter, const ResultOwner& owner, std::string_view modelName)
{
    std::string line = RecordHead(letter, owner);
    // A name with a line break would end the record early: such bytes are
    // written as '?', as the name is only for a reader of the file.
    std::string name(modelName);
    for (char& c : name)
        if (c == '\r' || c == '\n' || c == '\0')
            c = '?';
    if (line.size() + 1 < kOwnerRecordLimit) {
        line += ' ';
        line.append(name, 0, WholeCharacters(name, kOwnerRecordLimit - line.size()));
    }
    return line;
}

bool IsOwnerRecord(std::string_view line, char letter, const ResultOwner& owner)
{
    if (owner.program.empty() || owner.format.empty() || owner.fingerprint.empty())
        return false;
    const std::string head = RecordHead(letter, owner);
    if (line.substr(0, head.size()) != head)
        return false;
    if (line.size() == head.size())
        return true;
    const char next = line[head.size()];
    return next == ' ' || next == '\r' || next == '\n';
}

bool FileRecordsOwner(const std::string& path, char letter, const ResultOwner& owner)
{
    std::FILE* file = platform::OpenRegularFile(path);
    if (!file)
        return false;
    char buffer[kOwnerRecordLimit + 2];
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    std::string_view head(buffer, got);
    const std::size_t end = head.find_first_of("\r\n");
    return IsOwnerRecord(head.substr(0, end), letter, owner);
}

void AddFileContents(Fingerprint& print, const std::string& path)
{
    std::uint64_t opened = 0;
    std::FILE* file = platform::OpenRegularFile(path, &opened);
    if (!file) {
        print.AddText("<unreadable>");
        print.Add(-1);
        return;
    }
    // The length first, then the bytes: what was read, no further than the
    // size the file had at the open (a file that reads without end, such as
    // one of /proc, adds no more than that).
    const auto size = static_cast<long long>(opened);
    char buffer[1 << 16];
    long long left = size;
    long long read = 0;
    Fingerprint bytes;
    while (left > 0) {
        const std::size_t want = left < static_cast<long long>(sizeof buffer) ? static_cast<std::size_t>(left)
                                                                              : sizeof buffer;
        const std::size_t got = std::fread(buffer, 1, want, file);
        if (got == 0)
            break;
        bytes.AddBytes(buffer, got);
        left -= static_cast<long long>(got);
        read += static_cast<long long>(got);
    }
    std::fclose(file);
    print.Add(read);
    print.Add(bytes.Value());
}

} // namespace common
