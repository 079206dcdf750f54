// Checks of the graphic output window's settings dialogs that every program
// runs on its own window, from its own row: Save Image after the Image Size
// chose a format offers that format and the first free FigNNN name, and
// writes it without touching the file before it; Save Image writes a name's
// own kind or refuses a name of neither kind; Line Styles' Set As Default
// reaches the parameter file and the next new model; a range changed in the
// window marks the model, which its file holds and no undo record does.
// Header-only; used by the programs' window tests.
#pragma once
#include "common/ui/DlgLineStyles.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestHook.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace common::testing {

// A program's graphic output window and what the checks ask of the program.
struct OutputDialogsProgram {
    // Opens the window on the model open, runs the script inside it and
    // closes it.
    std::function<void(const std::function<void(CDialog&)>&)> openGraphicOutput;
    UINT saveImage = 0;
    UINT imageSize = 0;
    UINT lineStyles = 0;
    // The print command (through the print dialog).
    UINT printImage = 0;
    // The Image Size's first format radio (PNG; BMP follows it); 0 where
    // the program offers no format and saves PNG files.
    UINT imageFormat = 0;
    LineStylesLayout lineStylesLayout;
    // The folder Save Image proposes its name in, with its separator.
    std::string folder;
    // The parameter file's keys of the grid lines' colour and width.
    std::string gridColourKey = "lcgr";
    std::string gridWidthKey = "lwgr";
    // Writes the program's parameters as it does at exit, into the folder,
    // and gives the file's path.
    std::function<std::string(const std::string& folder)> writeParameterFile;
    // The parameter file is to be written at exit.
    std::function<bool()> parametersChanged;
    // Makes a new model as File New does.
    std::function<void()> newModel;
    // The grid lines' colour and width the pictures are drawn with now.
    std::function<std::pair<COLORREF, int>()> gridLine;
    // The Heat Flux Range command and its minimum's field; the document's
    // mark.
    UINT heatFluxRange = 0;
    UINT heatFluxMinimum = 0;
    std::function<bool()> modified;
};

// The window's commands the checks use and the Image Size's first format
// radio (0: none).
struct OutputDialogsCommands {
    UINT saveImage = 0;
    UINT imageSize = 0;
    UINT lineStyles = 0;
    UINT imageFormat = 0;
};

// A row with the window a fixture opens (`open` runs a script inside the
// program's `Window`), its commands and its Line Styles dialog; the rest is
// the program's to fill in.
template <class Window, class Open>
OutputDialogsProgram ProgramWindow(Open open, const OutputDialogsCommands& c,
                                   const LineStylesLayout& lineStyles)
{
    OutputDialogsProgram p;
    p.openGraphicOutput = [open](const std::function<void(CDialog&)>& script) {
        open([&](Window& w) { script(w); });
    };
    p.saveImage = c.saveImage;
    p.imageSize = c.imageSize;
    p.lineStyles = c.lineStyles;
    p.imageFormat = c.imageFormat;
    p.lineStylesLayout = lineStyles;
    return p;
}

// Writing the program's parameters with its writer, into the folder, as the
// file `name`.
template <class Parameters>
std::function<std::string(const std::string&)>
ParameterFileWriter(bool (*write)(const Parameters&, const std::string&), const Parameters* parameters,
                    const std::string& name)
{
    return [=](const std::string& folder) {
        EXPECT_TRUE(write(*parameters, folder));
        return folder + "/" + name;
    };
}

// The program's command for a new model, answering "No" to saving the
// changes of a model that has some.
inline std::function<void()> NewModelDroppingChanges(std::function<bool()> modified,
                                                     std::function<void()> command)
{
    return [=] {
        if (modified())
            platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
        command();
    };
}

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The "key=value" lines of a parameter file.
inline std::map<std::string, std::string> ParameterLines(const std::string& path)
{
    std::map<std::string, std::string> lines;
    std::istringstream in(ReadWholeFile(path));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos)
            lines[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return lines;
}

inline void SendCommand(CWnd& w, UINT id, UINT code = 0)
{
    w.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
}

// With Fig001 of the program's format in the folder, Image Size set to BMP
// (where the program offers the choice) makes Save Image offer BMP files and
// propose Fig002; confirmed at once, it writes Fig002 as an 8-bit BMP (a PNG
// where the program has no format) and leaves Fig001 as it was.
inline void CheckSaveImageOffersTheImageSizesFormat(const OutputDialogsProgram& p)
{
    namespace fs = std::filesystem;
    const bool bmp = p.imageFormat != 0;
    const std::string extension = bmp ? ".bmp" : ".png";
    const std::string first = p.folder + "Fig001" + extension;
    {
        std::ofstream(first, std::ios::binary) << "an earlier figure";
    }
    platform::TestHook& hook = platform::TestHook::Get();
    platform::ShownFileDialog shown;
    bool asked = false;
    p.openGraphicOutput([&](CDialog& window) {
        if (bmp) {
            hook.PushDialogScript([&](CDialog& d) {
                d.CheckRadioButton(p.imageFormat, p.imageFormat + 1, p.imageFormat + 1);
                d.ClickButton(IDOK);
            });
            SendCommand(window, p.imageSize);
        }
        const std::size_t before = hook.FileDialogs().size();
        hook.PushFileDialogAcceptingProposal();
        SendCommand(window, p.saveImage);
        asked = hook.FileDialogs().size() == before + 1;
        if (asked)
            shown = hook.FileDialogs().back();
    });
    ASSERT_TRUE(asked);
    EXPECT_EQ(shown.defaultExtension, extension.substr(1));
    EXPECT_EQ(fs::path(shown.fileName).filename().string(), "Fig002");
    // The dialog lists the files of that format first.
    const std::size_t offered = shown.filter.find("*" + extension);
    const std::size_t other = shown.filter.find(bmp ? "*.png" : "*.bmp");
    EXPECT_NE(offered, std::string::npos) << shown.filter;
    EXPECT_TRUE(other == std::string::npos || offered < other) << shown.filter;

    EXPECT_EQ(ReadWholeFile(first), "an earlier figure");
    const std::string written = ReadWholeFile(p.folder + "Fig002" + extension);
    ASSERT_GT(written.size(), 54u);
    if (bmp) {
        EXPECT_EQ(written.substr(0, 2), "BM");
        EXPECT_EQ(static_cast<unsigned char>(written[28]), 8); // bits per pixel
    } else {
        EXPECT_EQ(written.substr(1, 3), "PNG");
    }
}

// Save Image under names of no kind and of each kind, whatever format the
// dialog offered: a name that is neither a .bmp nor a .png name is refused
// with those words and nothing is written; ".png" names (any case) are
// written as PNGs, ".bmp" names as 8-bit BMPs; a name in a folder that is
// not there is not written and said so.
inline void CheckSaveImageWritesTheNamedKindOrSaysWhyNot(const OutputDialogsProgram& p)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        const char* signature; // the file's first bytes; none: refused
        std::size_t offset;
    };
    const Case cases[] = {
        {"pic2.jpg", nullptr, 0}, {"pic3", nullptr, 0},  {"pic4.", nullptr, 0},  {"pic5.png.txt", nullptr, 0},
        {"pic6.png", "PNG", 1},   {"pic7.PNG", "PNG", 1}, {"pic8.bmp", "BM", 0}, {"pic9.Bmp", "BM", 0},
    };
    platform::TestHook& hook = platform::TestHook::Get();
    std::vector<std::vector<std::string>> said;
    const auto save = [&](CDialog& window, const std::string& path) {
        hook.ClearMessages();
        hook.PushFileDialogAnswer({path});
        SendCommand(window, p.saveImage);
        std::vector<std::string> texts;
        for (const platform::ShownMessage& m : hook.Messages())
            texts.push_back(m.text);
        said.push_back(texts);
    };
    p.openGraphicOutput([&](CDialog& window) {
        for (const Case& c : cases)
            save(window, p.folder + c.name);
        save(window, p.folder + "missing/pic10.png");
    });
    ASSERT_EQ(said.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string path = p.folder + c.name;
        if (!c.signature) {
            EXPECT_EQ(said[i], std::vector<std::string>{std::string(c.name) + " is neither a .bmp nor a .png name"});
            EXPECT_FALSE(fs::exists(path));
            continue;
        }
        EXPECT_TRUE(said[i].empty()) << said[i].front();
        const std::string written = ReadWholeFile(path);
        ASSERT_GT(written.size(), 54u);
        EXPECT_EQ(written.substr(c.offset, std::string(c.signature).size()), c.signature);
        if (std::string(c.signature) == "BM")
            EXPECT_EQ(static_cast<unsigned char>(written[28]), 8); // bits per pixel
    }
    EXPECT_EQ(said.back().size(), 1u) << "a picture not written was not said";
    EXPECT_FALSE(fs::exists(p.folder + "missing"));
}

// Print to a file (a PDF) in a folder that is not there: no file, and a word
// that says so; printed to a file in the model's folder, the PDF is there.
inline void CheckPrintToAFileSaysWhenItCannotBeWritten(const OutputDialogsProgram& p)
{
    namespace fs = std::filesystem;
    platform::TestHook& hook = platform::TestHook::Get();
    std::vector<std::string> said;
    p.openGraphicOutput([&](CDialog& window) {
        hook.PushPrintDialogAnswer(p.folder + "printed.pdf");
        SendCommand(window, p.printImage);
        hook.ClearMessages();
        hook.PushPrintDialogAnswer(p.folder + "missing/printed.pdf");
        SendCommand(window, p.printImage);
        for (const platform::ShownMessage& m : hook.Messages())
            said.push_back(m.text);
    });
    EXPECT_EQ(ReadWholeFile(p.folder + "printed.pdf").substr(0, 5), "%PDF-");
    EXPECT_FALSE(fs::exists(p.folder + "missing"));
    EXPECT_EQ(said.size(), 1u) << "a page not printed to its file was not said";
}

// Line Styles with a new grid-line colour and width, ended by Set As
// Default: the parameter file written at exit holds them under its keys,
// and a new model draws with them.
inline void CheckLineStylesSetAsDefaultIsKept(const OutputDialogsProgram& p, const std::string& scratch)
{
    const COLORREF colour = RGB(10, 20, 30);
    const int width = 4;
    const std::pair<COLORREF, int> before = p.gridLine();
    ASSERT_NE(before, std::make_pair(colour, width));
    platform::TestHook& hook = platform::TestHook::Get();
    const LineStylesLayout& l = p.lineStylesLayout;
    bool shown = false;
    p.openGraphicOutput([&](CDialog& window) {
        hook.PushDialogScript([&](CDialog& d) {
            shown = true;
            hook.PushColorDialogAnswer(colour);
            SendCommand(d, l.colour[kGridLines], BN_CLICKED);
            d.SetDlgItemText(l.width[kGridLines], std::to_string(width));
            SendCommand(d, l.setAsDefault, BN_CLICKED);
        });
        SendCommand(window, p.lineStyles);
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(p.gridLine(), std::make_pair(colour, width));
    EXPECT_TRUE(p.parametersChanged());
    const auto lines = ParameterLines(p.writeParameterFile(scratch));
    ASSERT_TRUE(lines.count(p.gridColourKey)) << p.gridColourKey;
    ASSERT_TRUE(lines.count(p.gridWidthKey)) << p.gridWidthKey;
    EXPECT_EQ(std::stol(lines.at(p.gridColourKey)), static_cast<long>(colour));
    EXPECT_EQ(std::stol(lines.at(p.gridWidthKey)), width);

    p.newModel();
    EXPECT_EQ(p.gridLine(), std::make_pair(colour, width));
}

// Heat Flux Range in the window on an unmarked model: OK without a change
// leaves it unmarked; a new minimum marks it, since its file holds the range
// and no undo record does.
inline void CheckARangeChangeMarksTheModel(const OutputDialogsProgram& p)
{
    ASSERT_FALSE(p.modified());
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "a new minimum" : "no change");
        bool shown = false;
        p.openGraphicOutput([&](CDialog& window) {
            platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
                shown = true;
                if (change)
                    d.SetDlgItemText(p.heatFluxMinimum, "3");
                d.ClickButton(IDOK);
            });
            SendCommand(window, p.heatFluxRange);
        });
        ASSERT_TRUE(shown);
        EXPECT_EQ(p.modified(), change);
    }
}

} // namespace common::testing
