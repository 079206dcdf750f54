// The real program under an address-space limit (as `ulimit -v` sets it),
// on a virtual X server of the test's own with a window manager: a bitmap
// or a drawing whose pixels the memory left could hold, but not with what
// the windows need to draw them, is refused with a message box; after OK
// the program goes on without a model, answers its menus and quits with
// status 0. Taken to the last few MB, the windows could not draw: Qt's
// drawing threads could not start and the program waited for them for ever,
// or its renderer died of the failed allocation.
#include "AppFixture.h"
#include "common/testing/MemoryLimitRun.h"
#include "common/testing/ProgramProcess.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/import/DxfImport.h"

#include <X11/keysym.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dralo::test {
namespace {

using common::testing::kStepLimit;
using common::testing::WaitFor;

using MemoryLimitRunTest = common::testing::ProgramRunFixture<AppFixture>;

void PutLe(std::string& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 256-colour bitmap of side x side pixels, the left half colour 1 and the
// right half colour 2, written RLE8: a few bytes a row, whatever its size.
std::string HalvesRle8(std::uint32_t side)
{
    std::string row;
    for (const auto& [count, colour] : {std::pair{side / 2, 1u}, std::pair{side - side / 2, 2u}})
        for (std::uint32_t left = count; left > 0;) {
            const std::uint32_t run = std::min(left, 255u);
            row += static_cast<char>(run);
            row += static_cast<char>(colour);
            left -= run;
        }
    row += std::string(2, '\0'); // end of line
    std::string pixels;
    for (std::uint32_t r = 0; r < side; ++r)
        pixels += row;
    pixels += std::string("\0\1", 2); // end of bitmap
    std::string bmp = "BM";
    PutLe(bmp, 1078 + static_cast<std::uint32_t>(pixels.size()), 4);
    PutLe(bmp, 0, 4);
    PutLe(bmp, 1078, 4);
    PutLe(bmp, 40, 4);
    PutLe(bmp, side, 4);
    PutLe(bmp, side, 4);
    PutLe(bmp, 1, 2);
    PutLe(bmp, 8, 2);
    PutLe(bmp, 1, 4); // RLE8
    PutLe(bmp, static_cast<std::uint32_t>(pixels.size()), 4);
    PutLe(bmp, 0, 8);
    PutLe(bmp, 256, 4);
    PutLe(bmp, 0, 4);
    for (std::uint32_t i = 0; i < 256; ++i)
        PutLe(bmp, (i * 0x010305u) & 0xFFFFFF, 4);
    return bmp + pixels;
}

// A drawing whose extents, side units square, give side x side pixels (a
// pixel a unit, for sides of 1000 to 9999): a frame and a square inside.
std::string SquaresDxf(int side)
{
    auto group = [](int code, const std::string& value) {
        return std::to_string(code) + "\n" + value + "\n";
    };
    auto square = [&](const char* layer, int from, int to) {
        std::string s = group(0, "LWPOLYLINE") + group(8, layer) + group(90, "4") + group(70, "1");
        for (const auto& [x, y] : {std::pair{from, from}, {to, from}, {to, to}, {from, to}})
            s += group(10, std::to_string(x)) + group(20, std::to_string(y));
        return s;
    };
    const std::string n = std::to_string(side);
    return group(0, "SECTION") + group(2, "HEADER") + group(9, "$EXTMIN") + group(10, "0") + group(20, "0") +
           group(9, "$EXTMAX") + group(10, n) + group(20, n) + group(0, "ENDSEC") + group(0, "SECTION") +
           group(2, "ENTITIES") + square("008_1_frame", side / 100, side - side / 100) +
           square("009_1_core", side / 3, 2 * side / 3) + group(0, "ENDSEC") + group(0, "EOF");
}

struct LargeModel {
    const char* what;
    const char* file;
    std::function<std::string(int side)> bytes;
    int side;      // the pixels' side as the program opens it
    int smallSide; // a small one of the same kind, which the engine reads
};

TEST_F(MemoryLimitRunTest, AModelTheWindowsCouldNotDrawIsRefusedAndTheProgramGoesOn)
{
#ifdef SUITE_TESTS_UNDER_ASAN
    GTEST_SKIP() << "a program built with AddressSanitizer cannot start under an address-space limit";
#endif
    const LargeModel cases[] = {
        {"a bitmap of 256 MiB", "large.bmp",
         [](int side) { return HalvesRle8(static_cast<std::uint32_t>(side)); }, 16384, 64},
        {"a drawing of 94 MiB", "large.dxf", SquaresDxf, 9900, 1000},
    };
    // The files are models: small ones of each kind open in the engine.
    for (const LargeModel& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string small = m_work + "/small" + std::filesystem::path(c.file).extension().string();
        WriteBytes(small, c.bytes(c.smallSide));
        BitmapModel m;
        if (std::string(c.file).ends_with(".bmp")) {
            ASSERT_TRUE(ReadBmpFile(m, small));
        } else {
            DxfImportState dxf{m_programFolder};
            ASSERT_NO_THROW(ImportDxfFile(m, small, dxf));
        }
        EXPECT_EQ(m.width, c.smallSide);
        EXPECT_EQ(m.height, c.smallSide);
    }

    PrepareProgramFolder();
    InstallProgram(DRALO_EXE);
    // The program's own address space, idle without a model.
    StartProgram({});
    const Window idle = MainWindow("DRALO", true);
    ASSERT_NE(idle, 0u);
    const std::uint64_t own = m_program.AddressSpace();
    ASSERT_GT(own, 0u);
    m_display.Close(idle);
    ASSERT_EQ(ExitStatus(), 0);

    for (const LargeModel& c : cases) {
        SCOPED_TRACE(c.what);
        // The model's pixels, with 16 MiB to spare beside them.
        const std::string path = m_work + "/" + c.file;
        WriteBytes(path, c.bytes(c.side));
        const std::uint64_t pixels = std::uint64_t(c.side) * std::uint64_t(c.side);
        StartProgram({QString::fromStdString(path)}, own + pixels + (std::uint64_t{16} << 20));

        // The message box over the main window: both are "DRALO" (no model
        // is open), the box the narrower.
        Window main = 0, box = 0;
        ASSERT_TRUE(WaitFor(
            [&] {
                std::vector<Window> named;
                for (const auto& [w, name] : m_display.Windows())
                    if (name == "DRALO")
                        named.push_back(w);
                if (named.size() != 2)
                    return false;
                const bool firstWider = m_display.Geometry(named[0])[2] > m_display.Geometry(named[1])[2];
                main = firstWider ? named[0] : named[1];
                box = firstWider ? named[1] : named[0];
                return true;
            },
            kStepLimit));
        ASSERT_TRUE(m_display.Focus(box));
        const auto boxOpen = [&] {
            for (const auto& [w, name] : m_display.Windows())
                if (w == box)
                    return true;
            return false;
        };
        ASSERT_TRUE(m_display.KeyUntil(main, XK_Return, false, [&] { return !boxOpen(); }));

        // No model came in; the program answers its menus and quits.
        ASSERT_TRUE(m_display.Handled(main));
        EXPECT_EQ(m_display.Find("DRALO - "), 0u);
        ASSERT_TRUE(OpenMenu(main, XK_f));
        ASSERT_TRUE(ChooseItem(main, XK_e));
        EXPECT_EQ(ExitStatus(), 0);
    }
}

} // namespace
} // namespace dralo::test
