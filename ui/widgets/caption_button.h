#pragma once

#include <QPushButton>

// A push button whose caption breaks at blanks onto further lines where it is
// wider than the button, as command buttons of desktop forms have always done;
// a caption that fits is drawn on one line, exactly as the style draws it.
// Text, access key and accessible name are those of the whole caption.
class CaptionButton : public QPushButton
{
    Q_OBJECT

public:
    CaptionButton(const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The caption as it is drawn: lines separated by line feeds, the "&" of
    // the access key kept.
    QString drawnCaption() const;
    // The width a line of the caption may take: inside the button's frame,
    // with a gap to it on either side.
    int lineWidth() const;
};
