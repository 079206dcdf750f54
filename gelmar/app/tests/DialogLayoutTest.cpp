// Every dialog template of the program, laid out at the default font: no
// label, button or group title is wider or taller than its box, no label's
// text runs into a control beside it, and the dialog is wide enough for its
// caption. Empty static texts are read-outs that the program fills while the
// dialog is up; they are given the longest read-out the program writes (a
// duration "dddd:hh:mm:ss") before the dialog is laid out. The dialogs with
// masked duration fields are also opened as the program opens them, the
// fields holding the longest duration, and each field must show it whole.
#include "common/ui/MaskedEdit.h"
#include "gelmar/app/CalcParamDlg.h"
#include "gelmar/graphics/DlgAxisScale.h"
#include "gelmar/graphics/DlgGoTo.h"
#include "gelmar/model/Engine.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"
#include "resources/gelmar/GelmarIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gelmar {
void RegisterGelmarResources();
namespace test {
namespace {

const QString kLongestReadout = "0000:00:00:00";

// The rectangle the label's text takes inside the label.
QRect TextRect(const QLabel& label)
{
    const QFontMetrics metrics(label.font());
    const QStringList lines = label.text().split('\n');
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const QSize size(width, metrics.height() * int(lines.size()));
    const QRect inside = label.contentsRect().translated(label.geometry().topLeft());
    return QStyle::alignedRect(label.layoutDirection(), label.alignment(), size, inside);
}

// What does not fit in one laid-out dialog, one line per fault.
std::vector<std::string> Faults(QWidget& dialog)
{
    std::vector<std::string> faults;
    const auto name = [](const QString& text) { return "\"" + text.toStdString() + "\""; };
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QRect text = TextRect(*label);
        if (text.width() > label->contentsRect().width() || text.height() > label->contentsRect().height())
            faults.push_back(name(label->text()) + " is larger than its box");
        for (const QWidget* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != label && other->isVisible() &&
                other->geometry().intersects(text.adjusted(-2, 0, 2, 0)))
                faults.push_back(name(label->text()) + " runs into a neighbour");
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisible() && button->sizeHint().width() > button->width())
            faults.push_back(name(button->text()) + " is wider than its button");
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        const QFontMetrics metrics(group->font());
        if (group->title().contains('\n') || metrics.horizontalAdvance(group->title()) > group->width())
            faults.push_back(name(group->title()) + " does not fit its group box");
    }
    QFont bold = dialog.font();
    bold.setBold(true);
    if (!dialog.windowTitle().isEmpty() &&
        QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 4 * QFontMetrics(bold).height() >
            dialog.width())
        faults.push_back("the caption " + name(dialog.windowTitle()) + " is wider than the dialog");
    return faults;
}

TEST(DialogLayoutTest, EveryTextOfEveryDialogShowsWhole)
{
    RegisterGelmarResources();
    const std::vector<UINT> ids = platform::Resources::Get().DialogIds();
    ASSERT_GT(ids.size(), 40u);
    for (UINT id : ids) {
        CDialog dialog;
        ASSERT_TRUE(dialog.Create(id, nullptr)) << id;
        for (QLabel* label : dialog.GetWidget()->findChildren<QLabel*>())
            if (label->text().isEmpty())
                label->setText(kLongestReadout);
        dialog.GetWidget()->adjustSize();
        QApplication::processEvents();
        for (const std::string& fault : Faults(*dialog.GetWidget()))
            ADD_FAILURE() << "dialog " << id << " (" << dialog.GetWidget()->windowTitle().toStdString()
                          << "): " << fault;
        dialog.DestroyWindow();
    }
}

// The width a line edit gives its text: the style's contents rectangle less
// the text margins and the edit's own margin of two pixels a side.
int TextRoom(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    return contents.width() - margins.left() - margins.right() - 4;
}

// The masked fields of an opened dialog that cannot show the longest
// duration whole.
std::vector<std::string> TightMaskedFields(CDialog& dialog, const std::vector<UINT>& ids)
{
    std::vector<std::string> faults;
    dialog.GetWidget()->adjustSize();
    QApplication::processEvents();
    for (UINT id : ids) {
        auto* field = dynamic_cast<common::COXMaskedEdit*>(dialog.GetDlgItem(id));
        if (!field) {
            faults.push_back("field " + std::to_string(id) + " is not a masked field");
            continue;
        }
        field->SetInputData("0000000000", 0, TRUE);
        auto* edit = static_cast<QLineEdit*>(field->GetWidget());
        EXPECT_EQ(edit->text(), kLongestReadout) << id;
        const int needed = QFontMetrics(edit->font()).horizontalAdvance(edit->text());
        if (needed > TextRoom(*edit))
            faults.push_back("field " + std::to_string(id) + " shows " + std::to_string(TextRoom(*edit)) +
                             " of the " + std::to_string(needed) + " pixels of its text");
    }
    return faults;
}

TEST(DialogLayoutTest, MaskedDurationFieldsShowTheLongestDurationWhole)
{
    RegisterGelmarResources();
    NullEngineHost host;
    Engine engine(host);
    CCalcParamDlg calc(engine);
    CDlgGoTo goTo(0);
    CDlgXTimeScale scale(nullptr);
    struct Case {
        CDialog& dialog;
        UINT id;
        std::vector<UINT> fields;
    };
    const Case cases[] = {
        {calc, IDD_CALC_PARAMETERS, {IDC_TIME_STEP, IDC_STARTUP_DURATION, IDC_CALC_DURATION}},
        {goTo, IDD_GO_TO, {IDC_GO_TO_TIME}},
        {scale,
         IDD_X_TIME_SCALE,
         {IDC_TIME_SCALE_MIN, IDC_TIME_SCALE_MAX, IDC_TIME_SCALE_MAJOR, IDC_TIME_SCALE_MINOR}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.dialog.Create(c.id, nullptr)) << c.id;
        for (const std::string& fault : TightMaskedFields(c.dialog, c.fields))
            ADD_FAILURE() << "dialog " << c.id << ": " << fault;
        c.dialog.DestroyWindow();
    }
}

} // namespace
} // namespace test
} // namespace gelmar
