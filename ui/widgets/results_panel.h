#pragma once

#include <QFont>
#include <QLabel>

class QScrollArea;

// The results panel: a framed label whose every line stays readable. A text
// that fits the box in the layout's font, long lines wrapped at blanks, is
// shown in exactly that font. A longer one is shown in a smaller size of the
// same font, just small enough that each line fits on one line and all lines
// fit in the box. Where even the smallest readable size is not small enough,
// the text is shown at that size and the panel scrolls. The box itself never
// moves or grows.
class ResultsPanel : public QLabel
{
    Q_OBJECT

public:
    // An empty panel in `layoutFont`, at no place yet.
    ResultsPanel(QWidget *parent, const QFont &layoutFont);

    // Replaces the whole text with `text` (each CR LF starts a new line) and
    // picks the size it is shown in.
    void showResults(const QString &text);

    // The scrolling view of the text, or null; shown only while the text does
    // not fit at the smallest size.
    QScrollArea *scrollArea() const { return m_scrollArea; }
    bool isScrolling() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The smallest size the panel shrinks its text to, in points: the size of
    // the small print of most desktops.
    static constexpr qreal smallestPointSize = 9.0;
    // The step between the sizes the panel tries, in points.
    static constexpr qreal pointSizeStep = 0.25;

    // Whether `text` (lines separated by line feeds) shown in `font`, long
    // lines wrapped at blanks, lies wholly inside the box.
    bool fitsAsWrapped(const QString &text, const QFont &font) const;
    // Whether `text` shown in `font` has each line on one line and all lines
    // inside the box.
    bool fits(const QString &text, const QFont &font) const;

    // The part of the box the text is laid out in.
    QRect textArea() const;
    // The indent of the text in the layout's font.
    int layoutIndent() const;
    void fitText();
    void showScrolling(bool scrolling);

    QFont m_layoutFont;
    QScrollArea *m_scrollArea = nullptr;
    QLabel *m_scrolledText = nullptr;
};
