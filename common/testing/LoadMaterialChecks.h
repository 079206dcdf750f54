// Load Material in a program's Colours table, as a user gives it, on
// materials of a database of the test's own: a material of conductivity 0
// is loaded with 0 (a material that passes no heat), and one the data file
// could not give back (a negative conductivity, a negative pattern, a name
// longer than the file holds) is refused with a message and the colour
// keeps its type, name, pattern and conductivity. Header-only; used by the
// programs' window tests.
#pragma once
#include "common/core/KeyedLineWriter.h"
#include "common/ui/DlgMaterialDatabase.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TestHook.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace common::testing {

// The database file the checks add beside the examples' (its name sorts
// after theirs) and its group.
inline constexpr char kTestMaterialFile[] = "ZLoadMaterialTests.qkm";
inline constexpr char kTestMaterialGroup[] = "Load Material tests";

inline std::string LongMaterialName()
{
    return "A name longer than a data file holds " + std::string(240, 'x');
}

// Writes the database into the program's Materials folder (before the
// program starts, which reads the databases once).
inline void WriteTestMaterials(const std::string& materialsFolder)
{
    std::ofstream out(std::filesystem::path(materialsFolder) / kTestMaterialFile, std::ios::binary);
    out << "[GENERAL]\r\nCOMMENT=Materials of the Load Material checks\r\n\r\n"
        << "[G01]\r\nNE=" << kTestMaterialGroup << "\r\n\r\n"
        << "[M01]\r\nGROUP=G01\r\nNE=Still air zero\r\nLA=0\r\nRO=1.2\r\nCE=1000\r\nPA=3\r\n\r\n"
        << "[M02]\r\nGROUP=G01\r\nNE=Negative conductivity\r\nLA=-0.5\r\nPA=3\r\n\r\n"
        << "[M03]\r\nGROUP=G01\r\nNE=Pattern below zero\r\nLA=0.5\r\nPA=-2\r\n\r\n"
        << "[M04]\r\nGROUP=G01\r\nNE=" << LongMaterialName() << "\r\nLA=0.5\r\nPA=3\r\n\r\n";
}

// The next Material Database dialog chooses the material of that name in
// the test database's group, as a user walks down to it and presses OK.
inline void ChooseTestMaterial(const std::string& name)
{
    platform::TestHook::Get().PushDialogScript([name](CDialog& d) {
        auto& dialog = static_cast<common::CDlgMaterialDatabase&>(d);
        auto* list = static_cast<CListBox*>(d.GetDlgItem(common::IDC_MATERIAL_LIST));
        for (const std::string& item : {std::string(kTestMaterialFile), std::string(kTestMaterialGroup), name}) {
            const int at = list->FindString(-1, item.substr(0, 30));
            ASSERT_GE(at, 0) << item;
            list->SetCurSel(at);
            dialog.OnSelchangeMaterial();
            dialog.ClickButton(IDOK);
        }
    });
}

// A program's Colours table under the checks.
struct LoadMaterialProgram {
    // Gives the Load Material command on the table's focused colour.
    std::function<void()> loadMaterial;
    // The focused colour's type, rule, name, pattern and conductivity as
    // text, as the model and the table's row hold them.
    std::function<std::string()> focusedColour;
    // Its conductivity, name and pattern.
    std::function<float()> conductivity;
    std::function<std::string()> name;
    std::function<int()> pattern;
};

// The checks' program on a program's Colours table (its view `colours`),
// focused on the colour given, with the model's record `c` of it and its
// conductivity and pattern fields; `extra` adds further values of the
// record to what may not change.
template <class Table, class Record, class Lambda, class Pattern>
LoadMaterialProgram ColoursTableProgram(CFrameWnd& main, UINT loadMaterial, Table& colours, int colour,
                                        const Record& c, Lambda Record::*lambda, Pattern Record::*pattern,
                                        std::function<std::string()> extra = {})
{
    colours.GoToCell(colour, 2);
    const int row = colours.FocusRow();
    LoadMaterialProgram p;
    p.loadMaterial = [&main, loadMaterial] { ASSERT_TRUE(main.ExecuteCommand(loadMaterial)); };
    p.focusedColour = [&colours, &c, row, lambda, pattern, extra] {
        std::string text = std::to_string(static_cast<long long>(c.type)) + " " + std::to_string(c.rule) + " " +
                           c.name + " " + std::to_string(c.*pattern) + " " + std::to_string(c.*lambda);
        if (extra)
            text += " " + extra();
        for (int col = 2; col < colours.GetGrid()->GetColumnCount(); ++col)
            text += "|" + colours.GetGrid()->GetItemText(row, col);
        return text;
    };
    p.conductivity = [&c, lambda] { return static_cast<float>(c.*lambda); };
    p.name = [&c] { return c.name; };
    p.pattern = [&c, pattern] { return static_cast<int>(c.*pattern); };
    return p;
}

// Run on a focused colour that is no material yet (a boundary condition):
// the refused materials first, then the one of conductivity 0.
inline void CheckLoadMaterial(const LoadMaterialProgram& p)
{
    platform::TestHook& hook = platform::TestHook::Get();
    const auto said = [&hook] {
        std::vector<std::string> texts;
        for (const platform::ShownMessage& m : hook.Messages())
            texts.push_back(m.text);
        hook.ClearMessages();
        return texts;
    };
    hook.ClearMessages();
    const struct {
        std::string material, message;
    } refused[] = {
        {"Negative conductivity", "The material cannot be loaded: its conductivity must "},
        {"Pattern below zero", "The material cannot be loaded: its pattern number must not be negative."},
        {LongMaterialName(), common::kTextValueDoesNotFit},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.material.substr(0, 30));
        const std::string before = p.focusedColour();
        ChooseTestMaterial(r.material);
        p.loadMaterial();
        const std::vector<std::string> texts = said();
        ASSERT_EQ(texts.size(), 1u) << "the refusal was not said";
        EXPECT_EQ(texts[0].substr(0, r.message.size()), r.message) << texts[0];
        EXPECT_EQ(p.focusedColour(), before) << "the refused material changed the colour";
    }

    ChooseTestMaterial("Still air zero");
    p.loadMaterial();
    EXPECT_EQ(said(), std::vector<std::string>{});
    EXPECT_EQ(p.conductivity(), 0.0f);
    EXPECT_EQ(p.name(), "Still air zero");
    EXPECT_EQ(p.pattern(), 3);
}

} // namespace common::testing
