#pragma once

#include <QWidget>

// A notice for screen readers only: an invisible child whose accessible role
// is a notification. Each announce() gives it a new text and shows it again;
// screen readers speak a notification as it appears, wherever the keyboard
// focus is, and the focus stays where it was. Nothing on screen changes: the
// notice has no size, draws nothing and never takes the focus.
class ScreenReaderNotice : public QWidget
{
    Q_OBJECT

public:
    explicit ScreenReaderNotice(QWidget *parent);

    // Tells screen readers `text`, also when it is the same as last time.
    void announce(const QString &text);
};
