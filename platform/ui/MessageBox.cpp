// Message boxes over QMessageBox.
#include "platform/ui/MessageBox.h"

#include "platform/core/StringTable.h"
#include "platform/ui/App.h"
#include "platform/ui/FocusMessages.h"
#include "platform/ui/TestHook.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace platform {

int ShowMessageBox(const std::string& text, const std::string& caption, UINT type)
{
    std::string title = caption;
    // An empty caption takes the application's name, or stays empty when there is no application
    // object.
    if (title.empty())
        title = AfxGetApp() ? AfxGetApp()->m_pszAppName : std::string();
    // A test hook's answer is returned before any dialog is built or shown.
    if (auto answer = TestHook::Get().AnswerMessageBox(text, title, type))
        return *answer;
    const platform::detail::ModalActivation activation(nullptr);
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(QString::fromStdString(text));
    // Only the icon bits choose the icon; a value not listed shows no icon.
    switch (type & MB_ICONMASK) {
    case MB_ICONSTOP:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct Button {
        QMessageBox::StandardButton qt;
        int id;
    };
    std::vector<Button> buttons;
    // Any button style not listed, MB_OK included, gives a single OK button.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_ABORTRETRYIGNORE:
        buttons = {
            {QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
        break;
    case MB_YESNOCANCEL:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    case MB_RETRYCANCEL:
        buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    default:
        buttons = {{QMessageBox::Ok, IDOK}};
        break;
    }
    // The buttons go to Qt as one set of flags, so Qt, not the list order, decides where each is
    // placed.
    QMessageBox::StandardButtons all;
    for (const auto& b : buttons)
        all |= b.qt;
    box.setStandardButtons(all);
    // MB_DEFBUTTON2 picks the second button of the list; a box with one button always defaults to
    // it.
    size_t def = (type & MB_DEFBUTTON2) && buttons.size() > 1 ? 1 : 0;
    box.setDefaultButton(buttons[def].qt);
    // exec returns the standard button pressed, which is matched back to its IDOK-style id.
    int result = box.exec();
    for (const auto& b : buttons)
        if (b.qt == result)
            return b.id;
    // Closed without a button: the Cancel or No answer the style has.
    for (const auto& b : buttons)
        if (b.id == IDCANCEL)
            return IDCANCEL;
    // No Cancel button: a one-button box answers IDOK, and a Yes/No box closed from its frame
    // answers IDNO.
    return buttons.size() == 1 ? IDOK : IDNO;
}

} // namespace platform

int AfxMessageBox(const std::string& text, UINT nType, UINT)
{
    // The empty caption makes ShowMessageBox use the application's name; the third argument is
    // ignored.
    return platform::ShowMessageBox(text, {}, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT)
{
    // The prompt text is looked up in the string table by its id.
    return platform::ShowMessageBox(platform::LoadString(nIDPrompt), {}, nType);
}
