#pragma once

#include <QLabel>

// The maker's logo, stretched to fill the label exactly (its proportions are
// not kept). The label holds the picture at the size it is drawn at, the
// label's contents in device pixels, so it is sharp at every scale factor;
// it never keeps the 674 x 355 pixel original. The usual sizes were scaled
// when the program was built and need no JPEG decoder; any other size is
// decoded and scaled when the label gets it. When the label's size or its
// device pixel ratio (another screen) changes, it takes the picture again
// for the new size.
class LogoPicture : public QLabel
{
    Q_OBJECT

public:
    explicit LogoPicture(QWidget *parent);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The size in device pixels the picture is decoded at: the label's
    // contents at its device pixel ratio, as the label draws them.
    QSize pictureSize() const;
    void decodePicture();
};
