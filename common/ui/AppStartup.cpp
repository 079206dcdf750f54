// The shared parts of the application objects (see AppStartup.h).
#include "common/ui/AppStartup.h"

#include "common/ui/SplashWnd.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"

#include <filesystem>

namespace common {

void SplashHolder::Show(UINT bitmapId, int timeMs)
{
    auto* splash = new CSplashWnd(bitmapId, timeMs);
    if (!splash->Create()) {
        delete splash;
        return;
    }
    m_splash = splash;
    m_alive = splash->Alive();
}

CSplashWnd* SplashHolder::Get() const
{
    return m_alive && *m_alive ? m_splash : nullptr;
}

void SplashHolder::Close()
{
    if (CSplashWnd* splash = Get()) {
        MSG key{};
        key.message = WM_KEYDOWN;
        splash->PreTranslateMessage(&key);
    }
}

const LanguageItem* FindLanguage(std::span<const LanguageItem> items, UINT id)
{
    for (const LanguageItem& l : items)
        if (l.id == id)
            return &l;
    return nullptr;
}

// The messages are in their own language whatever texts are loaded.
const char* LanguageRestartMessage(int lang)
{
    switch (lang) {
    case 1:
        return "Herstart het programma om de taalinstelling te activeren.";
    case 2:
        return "Redémarrer le logiciel pour activer la mise au point de la langue.";
    case 3:
        return "Das Programm wieder starten zur Aktivierung der Sprache-Einstellung.";
    default:
        return "To activate the language setting, restart the program.";
    }
}

std::string LoadLanguageFile(std::span<const LanguageItem> items, int lang, const std::string& folder)
{
    for (const LanguageItem& l : items)
        if (l.lang == lang && l.file) {
            const std::string path = folder + "/" + l.file;
            if (!platform::Strings().LoadOverrideFile(path) && std::filesystem::exists(path))
                return path;
        }
    return {};
}

bool ChooseLanguage(std::span<const LanguageItem> items, UINT id, std::int32_t& lang, bool& changed)
{
    const LanguageItem* l = FindLanguage(items, id);
    if (!l)
        return false;
    lang = l->lang;
    changed = true;
    AfxMessageBox(LanguageRestartMessage(l->lang), MB_OK | MB_ICONINFORMATION);
    return true;
}

void UpdateLanguageItem(std::span<const LanguageItem> items, CCmdUI* ui, int lang)
{
    const LanguageItem* l = FindLanguage(items, ui->m_nID);
    const bool current = l && l->lang == lang;
    ui->Enable(!current);
    ui->SetCheck(current);
}

} // namespace common
