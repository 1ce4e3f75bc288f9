#pragma once

#include <QLineEdit>

// A single-line entry box that screen readers read whole. Qt's own
// accessible line edit reports the text's attributes (font, colour) for each
// character as an empty run, and screen readers that build the line they
// speak from those runs drop its last character ("36" for 365). This box
// reports one run over the whole text; for everything else it is a
// QLineEdit.
class EntryLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit EntryLineEdit(QWidget *parent);

    // Where the text cursor is drawn, in the box's coordinates.
    QRect textCursorRect() const { return cursorRect(); }
};
