// In-memory text file writer.
#include "common/core/TextFileWriter.h"

#include "platform/core/FileAccess.h"
#include "platform/core/Text1252.h"

namespace common {

void TextFileWriter::PutText(std::string_view utf8)
{
    // Text is converted as it is appended, so m_bytes already holds the disk bytes.
    m_bytes.append(platform::Utf8ToCp1252(utf8));
}

platform::FileSave TextFileWriter::Save(const std::string& path) const
{
    // The whole buffer is passed as a single part.
    return SaveFileParts(path, {m_bytes});
}

platform::FileSave SaveFileParts(const std::string& path, const std::vector<std::string_view>& parts)
{
    return platform::WriteFileParts(path, parts);
}

} // namespace common
