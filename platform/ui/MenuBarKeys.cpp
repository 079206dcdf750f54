// A window's keys back from its menu bar once a menu is left (MenuBar.h).
#include "platform/ui/MenuBar.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <memory>

void platform::detail::ReturnKeysAfterMenus(QMenuBar* bar)
{
    // The widget that had the keys when the bar took them.
    auto before = std::make_shared<QPointer<QWidget>>();
    QObject::connect(qApp, &QApplication::focusChanged, bar, [bar, before](QWidget* old, QWidget* now) {
        if (now == bar && old && old != bar)
            *before = old;
    });
    const auto giveBack = [bar, before] {
        // Another menu of the bar opened meanwhile: the user goes on in them.
        if (QApplication::activePopupWidget() || !bar->hasFocus())
            return;
        QWidget* target = before->data();
        if (!target || !target->isVisible() || target->window() != bar->window())
            target = bar->window();
        target->setFocus(Qt::OtherFocusReason);
    };
    for (QAction* top : bar->actions())
        if (QMenu* menu = top->menu())
            QObject::connect(menu, &QMenu::aboutToHide, bar,
                             [bar, giveBack] { QTimer::singleShot(0, bar, giveBack); });
}
