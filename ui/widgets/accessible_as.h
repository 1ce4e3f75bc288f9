#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QWidget>

// How screen readers meet every widget of class `Widget`: through the
// interface `makeInterface` gives for it (Widget * -> QAccessibleInterface *).
// Each widget class calls this first in its constructor; the factory is
// installed with the first widget of the class and stays for the whole
// program. Qt keeps the first interface it makes for a widget, and it may
// make one as soon as the widget changes what screen readers know of it
// (Qt 6.8 does when a window's caption is set), so nothing comes before.
template <typename Widget, auto makeInterface>
void makeAccessibleAs()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
            if (className == QLatin1String(Widget::staticMetaObject.className()) && object
                && object->isWidgetType())
                return makeInterface(static_cast<Widget *>(object));
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}
