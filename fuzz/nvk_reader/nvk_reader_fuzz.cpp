// libFuzzer target for the .nvk reader: the input is written to a file and
// read in open, preview or insert mode (chosen by its first byte) into a
// fresh store. After an open read, successful or not, the model is written,
// read back and written again: the reader must accept what the writer wrote
// and the two files must be the same bytes. Any crash or sanitizer finding
// is a fault.
#include "fuzz/FuzzInput.h"
#include "novelk/model/Engine.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/store/Errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

bool Read(novelk::Engine& engine, const std::string& path, novelk::ReadMode mode)
{
    try {
        novelk::ReadDataFile(engine.model, engine.run, engine.parameters, path, mode, engine.host);
    } catch (const novelk::EngineError&) {
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "fuzz-" + std::to_string(getpid()) + ".nvk";
    static const std::string written = "fuzz-" + std::to_string(getpid()) + "-written.nvk";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    // Every input starts from the engine of a freshly started program.
    novelk::NullEngineHost host;
    novelk::Engine engine(host);
    const int mode = size > 0 ? data[0] % 3 : 0;
    if (mode == 1) {
        Read(engine, path, novelk::ReadMode::Preview);
    } else if (mode == 2) {
        Read(engine, path, novelk::ReadMode::Open); // a model to insert into
        Read(engine, path, novelk::ReadMode::Insert);
    } else {
        Read(engine, path, novelk::ReadMode::Open);
        const std::string first = novelk::FormatDataFile(engine.model);
        if (fuzz::WrittenOrRefused([&] { novelk::WriteDataFile(engine.model, written); })) {
            if (!Read(engine, written, novelk::ReadMode::Open) || novelk::FormatDataFile(engine.model) != first)
                __builtin_trap();
            std::remove(written.c_str());
        }
    }
    std::remove(path.c_str());
    return 0;
}
