#pragma once

#include <QPointer>

#include <functional>
#include <vector>

class QWidget;

// While it lives, `area` and the widgets in it show only what the user
// typed, not the moment they are drawn at: no widget in it has the keyboard
// focus (so no text cursor, focus frame or focused default button is
// drawn) and no text in its entry boxes, multi-line boxes or labels is
// selected. Afterwards the focus, each selection with its text cursor and
// the scrolled place of each multi-line box are as they were.
//
// Widgets paint such changes only when events are next handled, so as long
// as none are handled meanwhile, the screen never shows them. Screen
// readers are told the focus left the box and came back, as after a box
// that opened and closed.
class FocusAndSelectionsSetAside
{
public:
    explicit FocusAndSelectionsSetAside(QWidget &area);
    ~FocusAndSelectionsSetAside();
    FocusAndSelectionsSetAside(const FocusAndSelectionsSetAside &) = delete;
    FocusAndSelectionsSetAside &operator=(const FocusAndSelectionsSetAside &) = delete;

private:
    QPointer<QWidget> m_focused;
    // Each gives one widget its selection back.
    std::vector<std::function<void()>> m_selectionsBack;
};
