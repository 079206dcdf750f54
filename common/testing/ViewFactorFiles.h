// What the block programs' tests put beside a cavity model as view-factor
// files another program or an earlier build could have left there: the
// factors a program wrote, in the other program's layout and with a record
// that names no layout. Header-only; used by the tests, never by a program.
#pragma once
#include "common/kernels/ViewFactorFile.h"
#include "common/testing/TestFiles.h"

#include <span>
#include <string>
#include <vector>

namespace common::testing {

struct OtherViewFactorFile {
    const char* what;
    std::string text;
};

// The file at path, written in the format's layout, as three files that
// never fit: its factors in the other layout, that file with a "geom=" line
// that names no layout, and the file itself with such a line. Empty when
// the file does not read.
inline std::vector<OtherViewFactorFile> OtherViewFactorFiles(const std::string& path,
                                                           const kernels::ViewFactorFileFormat& format)
{
    kernels::ViewFactorFileData data;
    if (kernels::ReadViewFactorFile(path, format, data).status != kernels::ViewFactorReadStatus::Read)
        return {};
    std::vector<kernels::ViewFactorZoneOut> zones;
    for (const kernels::ViewFactorFileZone& z : data.zones)
        zones.push_back(
            {std::span(data.faces).subspan(std::size_t(z.firstFace), std::size_t(z.faceCount)), z.matrix});
    const std::string otherPath = path + ".other";
    if (kernels::WriteViewFactorFile(otherPath, zones, {!format.orientation}))
        return {};
    const std::string own = ReadBytes(path), other = ReadBytes(otherPath);
    std::filesystem::remove(otherPath);
    // The first line without its last word, the layout's name.
    const auto unnamed = [](const std::string& text) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::size_t space = text.rfind(' ', end);
        return space == std::string::npos ? text : text.substr(0, space) + text.substr(end);
    };
    return {{"the other layout", other},
            {"the other layout, its record naming none", unnamed(other)},
            {"this layout, its record naming none", unnamed(own)}};
}

} // namespace common::testing
