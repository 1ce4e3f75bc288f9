/*
 * Gives an entry box its own accessible interface, which reads and edits the box directly and
 * keeps no copy of the text. The constructor registers the factory; interface_cast() then hands
 * out the text and editable text sides of the same object. Offsets from a screen reader are mostly
 * clamped to the text, while characterRect() and attributes() reject those out of range. Deleting
 * and inserting are both special cases of replaceText().
 */
#include "ui/widgets/entry_line_edit.h"

#include "ui/widgets/accessible_as.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

#include <algorithm>

namespace {

// The accessible side of an EntryLineEdit: role, states and value as Qt
// gives a line edit, its text to read and edit, and one attribute run that
// covers the whole text.
class EntryLineEditAccessible : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface
{
public:
    explicit EntryLineEditAccessible(EntryLineEdit *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // The casts matter: each base class lies at its own address within the object, and the caller
    // takes the returned void pointer for exactly the interface it asked for.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString &text) override
    {
        if (kind == QAccessible::Value)
            box()->setText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (box()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        state.selectableText = true;
        return state;
    }

    // Text.

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !box()->hasSelectedText())
            return;
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }

    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }

    // A line edit holds one selection at most, so adding one replaces the one there.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box()->deselect();
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const int start = clamped(startOffset);
        // QLineEdit wants a start and a length: in "365", offsets 1 to 9 become start 1 and length
        // 2. An end before the start gives a negative length, which selects backwards.
        box()->setSelection(start, clamped(endOffset) - start);
    }

    int cursorPosition() const override { return box()->cursorPosition(); }

    void setCursorPosition(int position) override { box()->setCursorPosition(clamped(position)); }

    QString text(int startOffset, int endOffset) const override
    {
        const int start = clamped(startOffset);
        const int end = clamped(endOffset);
        return start < end ? box()->text().mid(start, end - start) : QString();
    }

    int characterCount() const override { return int(box()->text().size()); }

    QRect characterRect(int offset) const override
    {
        // Measured from where the cursor is drawn, which follows the
        // scrolling of a text longer than the box.
        const QString text = box()->text();
        // The place after the last character is a valid cursor position but has no character, so
        // it gets an empty rectangle.
        if (offset < 0 || offset >= text.size())
            return QRect();
        const QFontMetrics metrics = box()->fontMetrics();
        const QRect cursor = box()->textCursorRect();
        const int cursorX = cursor.center().x();
        // The text's width up to the character, less its width up to the cursor, is the distance
        // from the cursor. With characters 8 pixels wide, the cursor after the third at x = 30 and
        // offset 1, left is 30 + 8 - 24 = 14.
        const int left = cursorX + metrics.horizontalAdvance(text.left(offset))
                         - metrics.horizontalAdvance(text.left(box()->cursorPosition()));
        const QRect character(left, cursor.top(), metrics.horizontalAdvance(text.at(offset)), cursor.height());
        return QRect(box()->mapToGlobal(character.topLeft()), character.size());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = box()->mapFromGlobal(point);
        // A point outside the box has no offset; cursorPositionAt() alone would still give the
        // nearest one.
        return box()->rect().contains(local) ? box()->cursorPositionAt(local) : -1;
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The box scrolls to keep its cursor visible. The start comes last, so it is in view even
        // when the whole range does not fit, and the cursor stays there.
        box()->setCursorPosition(clamped(endIndex));
        box()->setCursorPosition(clamped(startIndex));
    }

    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        // One plain run from the first character to the last: the box shows
        // all its text in one font and colour.
        if (offset < 0 || offset > characterCount()) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // Editable text.

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }

    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }

    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        // Needed here because setText() changes a read-only box as well; read-only stops only the
        // user's typing.
        if (box()->isReadOnly())
            return;
        const int start = clamped(startOffset);
        // An end before the start counts as an empty range, so the text is inserted at the start
        // and nothing is removed.
        const int end = std::max(start, clamped(endOffset));
        // The box's own rules apply: a text longer than the box takes is cut.
        box()->setText(box()->text().replace(start, end - start, text));
        // setText() leaves the cursor at the end, so it is put back behind the new text: replacing
        // 1 to 2 in "365" by "40" gives "3405" with the cursor at 3. Clamping covers a text that
        // was cut.
        box()->setCursorPosition(clamped(start + int(text.size())));
    }

private:
    // The cast holds because the constructor accepts nothing but an EntryLineEdit.
    EntryLineEdit *box() const { return static_cast<EntryLineEdit *>(widget()); }

    // An offset inside the text, from its start to its end.
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

} // namespace

EntryLineEdit::EntryLineEdit(QWidget *parent) : QLineEdit(parent)
{
    makeAccessibleAs<EntryLineEdit, [](EntryLineEdit *box) -> QAccessibleInterface * {
        return new EntryLineEditAccessible(box);
    }>();
}
