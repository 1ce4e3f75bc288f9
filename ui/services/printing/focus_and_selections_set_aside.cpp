#include "ui/services/printing/focus_and_selections_set_aside.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPoint>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

#include <utility>

// Qt's own ways of drawing a widget without focus or selection are those
// of a widget that has neither: the focus leaves the area and the
// selections are taken away, through the widgets' public functions, and
// are put back the same way.
//
// A selection is taken away rather than drawn in other colours: on a page
// drawn at a scale, a multi-line box or a label with a selection shows only
// the selected part of its text. Qt (6.4) draws the rest clipped around the
// selection, and its PDF output combines that clip with the widget's own
// clip scaled twice over, which leaves the text outside.

namespace {

// Gives back `box`'s selection with the text cursor at the end it was at.
std::function<void()> takeSelection(QLineEdit &box)
{
    if (!box.hasSelectedText())
        return {};
    const int start = box.selectionStart();
    const int length = box.selectionLength();
    const bool cursorAtStart = box.cursorPosition() == start;
    box.deselect();
    return [box = QPointer<QLineEdit>(&box), start, length, cursorAtStart] {
        if (!box)
            return;
        if (cursorAtStart)
            box->setSelection(start + length, -length);
        else
            box->setSelection(start, length);
    };
}

// Multi-line boxes (QPlainTextEdit, QTextEdit): the text cursor keeps its
// place, and the box stays scrolled where it was (setting a cursor scrolls
// it into view).
template <class TextBox>
std::function<void()> takeSelection(TextBox &box)
{
    const QTextCursor cursor = box.textCursor();
    if (!cursor.hasSelection())
        return {};
    const QPoint scrolled(box.horizontalScrollBar()->value(), box.verticalScrollBar()->value());
    auto setCursorInPlace = [scrolled](TextBox &target, const QTextCursor &shown) {
        target.setTextCursor(shown);
        target.horizontalScrollBar()->setValue(scrolled.x());
        target.verticalScrollBar()->setValue(scrolled.y());
    };
    QTextCursor unselected = cursor;
    unselected.clearSelection();
    setCursorInPlace(box, unselected);
    return [box = QPointer<TextBox>(&box), cursor, setCursorInPlace] {
        if (box)
            setCursorInPlace(*box, cursor);
    };
}

// Labels whose text the user can select with the mouse; they show no text cursor.
std::function<void()> takeSelection(QLabel &label)
{
    if (!label.hasSelectedText())
        return {};
    const int start = label.selectionStart();
    const auto length = static_cast<int>(label.selectedText().size());
    label.setSelection(start, 0);
    return [label = QPointer<QLabel>(&label), start, length] {
        if (label)
            label->setSelection(start, length);
    };
}

std::function<void()> takeSelectionOf(QWidget &widget)
{
    if (auto *box = qobject_cast<QLineEdit *>(&widget))
        return takeSelection(*box);
    if (auto *box = qobject_cast<QPlainTextEdit *>(&widget))
        return takeSelection(*box);
    if (auto *box = qobject_cast<QTextEdit *>(&widget))
        return takeSelection(*box);
    if (auto *label = qobject_cast<QLabel *>(&widget))
        return takeSelection(*label);
    return {};
}

} // namespace

FocusAndSelectionsSetAside::FocusAndSelectionsSetAside(QWidget &area)
{
    QList<QWidget *> widgets = area.findChildren<QWidget *>();
    widgets.prepend(&area);
    for (QWidget *widget : std::as_const(widgets)) {
        if (std::function<void()> giveBack = takeSelectionOf(*widget))
            m_selectionsBack.push_back(std::move(giveBack));
    }

    QWidget *focused = QApplication::focusWidget();
    if (focused && (focused == &area || area.isAncestorOf(focused))) {
        m_focused = focused;
        focused->clearFocus();
    }
}

FocusAndSelectionsSetAside::~FocusAndSelectionsSetAside()
{
    // The focus first: an entry box shows its text cursor with a selection
    // as the style has it for a box with the focus.
    if (m_focused)
        m_focused->setFocus(Qt::OtherFocusReason);
    for (const std::function<void()> &giveBack : m_selectionsBack)
        giveBack();
}
