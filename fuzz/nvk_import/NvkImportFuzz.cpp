// libFuzzer target for Parven's import of a ".nvk" file: the input is
// written to a file and imported into a fresh model. An import that
// succeeds gives a model of boxes, which is written as a block file that
// imports again. Any crash or sanitizer finding is a fault.
#include "fuzz/FuzzInput.h"
#include "parven/model/files/NovelkFiles.h"
#include "parven/model/store/Engine.h"
#include "parven/model/store/Errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::EnterOwnFolder();
    static const std::string path = fuzz::OwnFileName(".nvk");
    static const std::string written = fuzz::OwnFileName("-written.nvk");
    if (!fuzz::WriteInput(path, data, size))
        return 0;
    parven::NullEngineHost host;
    parven::Engine engine(host);
    parven::ShapeModel m;
    try {
        m = parven::ImportNovelkFile(engine.parameters, engine.startColours, path);
    } catch (const parven::EngineError&) {
        return 0;
    }
    // The block file written of the imported model imports again: only a
    // grid or block list beyond what either format holds is refused.
    try {
        parven::ExportNovelkFile(m, engine.startColours, written);
        parven::ImportNovelkFile(engine.parameters, engine.startColours, written);
    } catch (const parven::EngineError& e) {
        // A name or title the block file cannot hold is refused too.
        if (e.Code() != parven::ErrorCode::Conversion && e.CodeValue() != common::kErrorNotSaved) {
            std::fprintf(stderr, "%s\n", e.Message().c_str());
            std::abort();
        }
    }
    return 0;
}
