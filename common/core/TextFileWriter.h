// Builds a text file in memory and writes it in one go: CRLF line ends and
// Windows-1252 text on disk, so the same model always gives the same bytes.
#pragma once
#include "platform/core/FileAccess.h"

#include <string>
#include <string_view>
#include <vector>

namespace common {

class TextFileWriter {
  public:
    void Put(std::string_view text) { m_bytes.append(text); }
    // UTF-8 text, converted to Windows-1252.
    void PutText(std::string_view utf8);
    void EndLine() { m_bytes.append("\r\n"); }
    void Reserve(std::size_t bytes) { m_bytes.reserve(bytes); }
    const std::string& Bytes() const { return m_bytes; }
    // Writes the bytes to the file: how the write ended (false when the
    // file could not be written whole, with why).
    platform::FileSave Save(const std::string& path) const;

  private:
    std::string m_bytes;
};

// Writes the parts one after the other as the file's bytes, through a
// temporary file that takes the old file's place only once it is written
// whole: how the write ended.
platform::FileSave SaveFileParts(const std::string& path, const std::vector<std::string_view>& parts);

} // namespace common
