// The resource ids and set-ups the tests give the shared output windows when
// a program of the test's own stands behind them: the dialogs, menus and
// strings of the shells, and the shells' commands ten ids apart from
// kFirstShellCommand on, in the order of their set-up's fields.
#pragma once
#include "common/ui/DlgDecimals.h"
#include "common/ui/GraphicOutputShell.h"
#include "common/ui/TextOutputShell.h"
#include "platform/core/StringTable.h"
#include "platform/ui/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace common::testing {

enum : UINT {
    kTextDialog = 9158,
    kTextAccel = 9150,
    kTextToolBar = 9162,
    kRichEdit = 1122,
    kGraphicDialog = 9152,
    kGraphicAccel = 9148,
    kGraphicMenu = 9143,
    kPane = 1090,
    kStatusPane = 42100,
    kTitle = 9448,
    kFilter = 9259,
    kOpenFailed = 9292,
    kFirstShellCommand = 42200,
};

constexpr UINT ShellCommand(int k)
{
    return kFirstShellCommand + static_cast<UINT>(k) * 10;
}

// The text window: Save As, Print, Exit, Copy, Select All and Decimals are
// commands 0 to 5; the data file is "<stem>.tst".
inline TextOutputSetup TestTextOutputSetup(std::string* savePath, const std::string& stem)
{
    TextOutputSetup s;
    TextOutputIds& ids = s.ids;
    ids.dialog = kTextDialog;
    ids.accelerators = kTextAccel;
    ids.toolBar = kTextToolBar;
    ids.richEdit = kRichEdit;
    ids.title = kTitle;
    ids.wordFilter = kFilter;
    ids.openFailed = kOpenFailed;
    UINT* commands[] = {&ids.saveAs, &ids.print, &ids.exit, &ids.copy, &ids.selectAll, &ids.decimals};
    int k = 0;
    for (UINT* id : commands)
        *id = ShellCommand(k++);
    s.dataFileStem = stem;
    s.dataFileExtension = ".tst";
    s.toolBarVisible = false;
    s.outputSavePath = savePath;
    return s;
}

// The graphic window: its commands from Save Image (0) to Image Size (20);
// the data file is "<stem>.tst"; a bitmap that cannot be made is error 6.
inline GraphicOutputSetup TestGraphicOutputSetup(std::string* savePath, const std::string& stem)
{
    GraphicOutputSetup s;
    GraphicOutputIds& ids = s.ids;
    ids.dialog = kGraphicDialog;
    ids.accelerators = kGraphicAccel;
    ids.pane = kPane;
    ids.statusPane = kStatusPane;
    ids.title = kTitle;
    ids.imageFilter = kFilter;
    ids.openFailed = kOpenFailed;
    UINT* commands[] = {&ids.saveImage,    &ids.printImage,       &ids.exit,          &ids.perspective,
                        &ids.sectionFirst, &ids.sectionRclFirst,  &ids.rotate,        &ids.pan,
                        &ids.zoomWindow,   &ids.zoomIn,           &ids.zoomOut,       &ids.zoomTotal,
                        &ids.previousView, &ids.numbers,          &ids.keyLeft,       &ids.clipObject,
                        &ids.clipOff,      &ids.temperatureRange, &ids.heatFluxRange, &ids.lineStyles,
                        &ids.imageSize};
    int k = 0;
    for (UINT* id : commands)
        *id = ShellCommand(k++);
    s.menu = kGraphicMenu;
    s.dataFileStem = stem;
    s.dataFileExtension = ".tst";
    s.toolBarVisible = false;
    s.statusBarVisible = false;
    s.bitmapError = 6;
    s.outputSavePath = savePath;
    return s;
}

// The strings, dialogs, accelerators and menu the two windows load: the
// caption, the file filter and the failed-write message; the text window's
// rich edit and the Decimals dialog; the graphic window's pane and a File
// menu with Exit.
inline void AddOutputShellResources()
{
    ASSERT_TRUE(platform::Strings().LoadEnglish("9448 \"TEST - Output\"\n"
                                                "9259 \"Files (*.*)|*.*||\"\n"
                                                "9292 \"Failed to open file\\n%s\"\n"));
    using platform::Ctl;
    auto& r = platform::Resources::Get();
    r.AddDialog({kTextDialog, "", {{Ctl::RichEdit, kRichEdit, "", 0, 0, 1, 1, ES_READONLY}}});
    r.AddDialog(DecimalsDialogTemplate());
    r.AddAccelerators({kTextAccel, {}});
    r.AddAccelerators({kGraphicAccel, {}});
    r.AddMenu({kGraphicMenu, {{"&File", 0, {{"E&xit", ShellCommand(2)}}}}});
    platform::DialogTemplate graphic{kGraphicDialog, ""};
    graphic.controls = {{Ctl::Custom, kPane, "View", 0, 0}};
    r.AddDialog(graphic);
}

} // namespace common::testing
