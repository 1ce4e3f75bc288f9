#include "ui/services/window_icon.h"

#include <QEvent>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Waits for the window's first paint; the icon follows once that frame is
// in the page (a zero timer runs after the browser's frame callbacks, in
// which Qt paints), and the watcher goes.
class IconAfterFirstPaint final : public QObject
{
public:
    IconAfterFirstPaint(QWidget &window, const QIcon &icon) : QObject(&window), m_icon(icon)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == parent()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                static_cast<QWidget *>(parent())->setWindowIcon(m_icon);
                deleteLater();
            });
        }
        return false;
    }

private:
    QIcon m_icon;
};

} // namespace

void giveWindowIcon(QWidget &window, const QIcon &icon)
{
    new IconAfterFirstPaint(window, icon);
}
