// A sub-window's close button drawn disabled (SubWindowClose.h).
#include "platform/ui/SubWindowClose.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// The application's style, but the title bar's close button faded and
// passed over by the hit test (a press there starts no close).
class DisabledCloseStyle : public QProxyStyle {
  public:
    // The proxy wraps a fresh copy of the application's current style, made by its name. It
    // becomes a child of its owner, so it is deleted with that owner.
    explicit DisabledCloseStyle(QObject* owner)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
        setParent(owner);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
        if (control != CC_TitleBar || !bar) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // Clearing the close button's active state keeps it from looking hovered or pressed. The
        // second copy drops the button entirely, so the base style draws the bar without it.
        QStyleOptionTitleBar shown(*bar);
        shown.activeSubControls &= ~SC_TitleBarCloseButton;
        QStyleOptionTitleBar without(shown);
        without.subControls &= ~SC_TitleBarCloseButton;
        QProxyStyle::drawComplexControl(control, &without, painter, widget);
        const QRect button = subControlRect(control, &shown, SC_TitleBarCloseButton, widget);
        // Nothing is laid over when the title bar has no close button or the button's rectangle is
        // empty.
        if (!(shown.subControls & SC_TitleBarCloseButton) || !button.isValid() || button.isEmpty())
            return;
        // The button as the style draws it, taken from a picture of the whole
        // bar (its look may depend on the bar around it), laid over faded.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        // The picture counts device pixels: a 200 by 24 bar at ratio 2 gives a 400 by 48 picture,
        // which is still drawn in logical coordinates through its pixel ratio.
        QPixmap picture(shown.rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            // Shifts the drawing so that the bar's top-left corner lands at the picture's origin.
            p.translate(-shown.rect.topLeft());
            QProxyStyle::drawComplexControl(control, &shown, &p, widget);
        }
        const QPoint at = button.topLeft() - shown.rect.topLeft();
        // The piece's position and size are in device pixels, so both are scaled by the ratio.
        QPixmap piece = picture.copy(QRect(at * ratio, button.size() * ratio));
        piece.setDevicePixelRatio(ratio);
        painter->save();
        painter->setOpacity(kFaded);
        painter->drawPixmap(button, piece);
        painter->restore();
    }

    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& pos, const QWidget* widget) const override
    {
        // Reporting no sub-control where the close button is gives the button no hover, press or
        // click.
        const SubControl hit = QProxyStyle::hitTestComplexControl(control, option, pos, widget);
        return control == CC_TitleBar && hit == SC_TitleBarCloseButton ? SC_None : hit;
    }

  private:
    static constexpr qreal kFaded = 0.35;
};

} // namespace

void platform::detail::ShowCloseButtonDisabled(QMdiSubWindow* sub, bool disabled)
{
    if (!sub)
        return;
    // Whether the faded style is installed is read from the window's own style. A call that would
    // change nothing returns early, so a second style never stacks on the first.
    auto* current = dynamic_cast<DisabledCloseStyle*>(sub->style());
    if (disabled == (current != nullptr))
        return;
    if (disabled) {
        sub->setStyle(new DisabledCloseStyle(sub));
    } else {
        // The window goes back to the application style before the old style is deleted, so it is
        // not left holding a deleted style.
        sub->setStyle(nullptr);
        delete current;
    }
    sub->update();
}
