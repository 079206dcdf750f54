// In-memory text file writer.
#include "common/core/TextFileWriter.h"

#include "platform/core/Text1252.h"

#include <cstdio>

namespace common {

void TextFileWriter::PutText(std::string_view utf8)
{
    m_bytes.append(platform::Utf8ToCp1252(utf8));
}

bool TextFileWriter::Save(const std::string& path) const
{
    return SaveFileParts(path, {m_bytes});
}

bool SaveFileParts(const std::string& path, const std::vector<std::string_view>& parts)
{
    // A new file takes the old one's place only once it is written whole, so
    // a failed write never loses the file that was there.
    const std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    bool written = true;
    for (std::string_view part : parts)
        written = written && std::fwrite(part.data(), 1, part.size(), f) == part.size();
    if (std::fclose(f) != 0 || !written || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace common
