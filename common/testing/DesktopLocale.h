// A desktop of another language for the length of a test: LANG and LC_ALL
// name the locale, as a desktop session sets them for the programs it starts,
// and the process takes it as a program does when its application object is
// made. Afterwards the environment and the process's locale are as they
// were. Where the machine has no such locale nothing changes, and Missing()
// says so for the test's skip. And the check of a dialog's numbers there.
// Header-only; used by the window tests.
#pragma once
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestHook.h"

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <locale.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace common::testing {

class DesktopLocale {
  public:
    explicit DesktopLocale(std::string name) : m_name(std::move(name))
    {
        locale_t probe = newlocale(LC_ALL_MASK, m_name.c_str(), locale_t{});
        if (!probe)
            return;
        freelocale(probe);
        m_locale = std::setlocale(LC_ALL, nullptr);
        m_lang = Variable("LANG");
        m_all = Variable("LC_ALL");
        setenv("LANG", m_name.c_str(), 1);
        setenv("LC_ALL", m_name.c_str(), 1);
        platform::Application::TakeDesktopLocale();
        m_available = true;
    }
    ~DesktopLocale()
    {
        if (!m_available)
            return;
        Restore("LANG", m_lang);
        Restore("LC_ALL", m_all);
        std::setlocale(LC_ALL, m_locale.c_str());
    }
    DesktopLocale(const DesktopLocale&) = delete;
    DesktopLocale& operator=(const DesktopLocale&) = delete;

    bool Available() const { return m_available; }
    std::string Missing() const
    {
        return "the locale " + m_name + " is not on this machine (scripts/deps.sh makes it)";
    }

  private:
    static std::optional<std::string> Variable(const char* name)
    {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    std::string m_name;
    bool m_available = false;
    std::string m_locale;
    std::optional<std::string> m_lang, m_all;
};

// Opens the command's dialog from the main window: each field shows the
// number given, and OK with nothing changed closes the dialog.
template <class Frame>
void ExpectShownNumbersPassOk(Frame* main, UINT command,
                              const std::vector<std::pair<UINT, std::string>>& fields)
{
    bool opened = false, ended = false;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        opened = true;
        for (const auto& [id, text] : fields)
            EXPECT_EQ(d.GetDlgItemText(id), text) << "field " << id;
        d.ClickButton(IDOK);
        ended = d.IsEnded();
        if (!ended)
            d.ClickButton(IDCANCEL);
    });
    main->ExecuteCommand(command);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(ended) << "OK left the dialog open";
}

// The fields of a Calculation Parameters dialog that show the examples'
// parameter files' decimals: the largest temperature difference (0.0001),
// the object's heat flow divergence (0.001), the black radiation
// coefficient (5.1) and the airspace's temperature difference (10).
struct CalcParamNumberFields {
    UINT maxDeltaT, objectDivergence, hrBlack, airspaceDeltaT;
};

// Opens Calculation Parameters with the command: those fields show the
// examples' numbers and OK with nothing changed closes the dialog.
template <class Frame> void ExpectCalcParametersPassOk(Frame* main, UINT command, CalcParamNumberFields ids)
{
    ExpectShownNumbersPassOk(main, command,
                             {{ids.maxDeltaT, "0.0001"},
                              {ids.objectDivergence, "0.001"},
                              {ids.hrBlack, "5.1"},
                              {ids.airspaceDeltaT, "10"}});
}

} // namespace common::testing
