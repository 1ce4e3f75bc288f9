#include "ui/widgets/menu_bar_keyboard.h"

#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

void openMenuBarFromKeyboard(QMenuBar &bar)
{
    // A tap of Alt alone, as the menu bar sees it: the override event of the
    // press reaches the bar through its window, the release follows at once.
    // The bar then holds the keyboard with its first menu highlighted. (A key
    // event of Alt itself reports Alt as held after the press and no longer
    // held after the release: QKeyEvent flips the key's own modifier.)
    QKeyEvent altPress(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(bar.window(), &altPress);
    QKeyEvent altRelease(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(bar.window(), &altRelease);
    if (!bar.hasFocus())
        return;
    // Down drops the highlighted menu, as after Alt.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &down);
}

namespace {

// The bar holds the keyboard only while it navigates by keyboard; with
// nothing highlighted there, a closed menu left it adrift.
bool adrift(const QMenuBar &bar)
{
    return bar.hasFocus() && bar.activeAction() == nullptr;
}

// Highlights the bar's first title again. A bar that navigates by keyboard
// does that whenever it takes the focus, which is what it is told here; it
// holds the focus already, so nothing else moves.
void highlightFirstTitle(QMenuBar &bar)
{
    if (!adrift(bar))
        return;
    QFocusEvent focusIn(QEvent::FocusIn, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(&bar, &focusIn);
}

class MenuBarNavigationKeeper : public QObject
{
public:
    explicit MenuBarNavigationKeeper(QMenuBar &bar) : QObject(&bar), m_bar(bar)
    {
        m_bar.installEventFilter(this);
        const auto menus = m_bar.findChildren<QMenu *>(Qt::FindDirectChildrenOnly);
        for (QMenu *menu : menus)
            menu->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_bar) {
            // A key that comes before the highlight is back finds it back.
            if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
                highlightFirstTitle(m_bar);
        } else if (event->type() == QEvent::Hide) {
            // Once the closing has run its course: a menu left with Esc, Left
            // or Right, or by choosing an item, has set the bar's highlight
            // (or left the bar) by then.
            QTimer::singleShot(0, &m_bar, [this] { highlightFirstTitle(m_bar); });
        }
        return false;
    }

private:
    QMenuBar &m_bar;
};

} // namespace

void keepMenuBarNavigationWhole(QMenuBar &bar)
{
    new MenuBarNavigationKeeper(bar);
}
