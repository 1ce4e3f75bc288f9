#include "ui/widgets/results_panel.h"

#include "ui/widgets/qt_line_breaks.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QScrollArea>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

ResultsPanel::ResultsPanel(QWidget *parent, const QFont &layoutFont)
    : QLabel(parent), m_layoutFont(layoutFont)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFont(layoutFont);
    setFocusPolicy(Qt::NoFocus);
    // The indent is set with the first text: the panel starts empty, and
    // measuring the font now would load it before the window is first drawn.
}

int ResultsPanel::layoutIndent() const
{
    // The gap between the frame and the text, half an "x" of the layout's
    // font as a framed label has it, kept when the text gets smaller.
    return QFontMetrics(m_layoutFont, this).horizontalAdvance(QLatin1Char('x')) / 2;
}

void ResultsPanel::showResults(const QString &text)
{
    if (indent() < 0)
        setIndent(layoutIndent());
    setText(withQtLineBreaks(text));
    fitText();
}

QRect ResultsPanel::textArea() const
{
    // Where the label lays its text out: inside the frame and the margin,
    // after the indent at the left and the top (the text is aligned there).
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int gap = indent() >= 0 ? indent() : layoutIndent();
    area.setLeft(area.left() + gap);
    area.setTop(area.top() + gap);
    return area;
}

bool ResultsPanel::fitsAsWrapped(const QString &text, const QFont &font) const
{
    const QRect area = textArea();
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WordWrap);
    int shownLines = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        QTextLayout layout(line, font, this);
        layout.setTextOption(wrapping);
        layout.beginLayout();
        for (QTextLine shown = layout.createLine(); shown.isValid(); shown = layout.createLine()) {
            shown.setLineWidth(area.width());
            // A word longer than the box is not wrapped and would be cut.
            if (std::ceil(shown.naturalTextWidth()) > area.width()) {
                layout.endLayout();
                return false;
            }
            ++shownLines;
        }
        layout.endLayout();
    }
    return std::ceil(QFontMetricsF(font, this).lineSpacing() * shownLines) <= area.height();
}

bool ResultsPanel::fits(const QString &text, const QFont &font) const
{
    const QRect area = textArea();
    const QFontMetricsF metrics(font, this);
    const QStringList lines = text.split(QLatin1Char('\n'));
    qreal widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const qreal height = metrics.lineSpacing() * qreal(lines.size());
    return std::ceil(widest) <= area.width() && std::ceil(height) <= area.height();
}

bool ResultsPanel::isScrolling() const
{
    return m_scrollArea && !m_scrollArea->isHidden();
}

void ResultsPanel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fitText();
}

void ResultsPanel::fitText()
{
    const QString shown = text();
    if (shown.isEmpty()) {
        // Nothing to fit: the layout's font, no scrolling, and no font
        // measured (an empty panel is all the window shows at first).
        if (font() != m_layoutFont)
            setFont(m_layoutFont);
        showScrolling(false);
        return;
    }
    QFont font = m_layoutFont;
    // In the layout's font long lines may wrap, as long as nothing is cut.
    bool fitted = fitsAsWrapped(shown, font);
    // Smaller sizes, one step at a time, down to the smallest readable one.
    for (int step = 1; !fitted; ++step) {
        const qreal points = m_layoutFont.pointSizeF() - step * pointSizeStep;
        if (points < smallestPointSize - pointSizeStep / 2)
            break;
        font.setPointSizeF(points);
        fitted = fits(shown, font);
    }
    if (!fitted)
        font.setPointSizeF(std::min(m_layoutFont.pointSizeF(), smallestPointSize));
    if (font != this->font())
        setFont(font);
    showScrolling(!fitted);
}

void ResultsPanel::showScrolling(bool scrolling)
{
    if (!scrolling) {
        if (m_scrollArea)
            m_scrollArea->hide();
        return;
    }
    if (!m_scrollArea) {
        // A view over the panel's own text, inside its frame; it covers the
        // wrapped text the label lays out beneath it.
        m_scrollArea = new QScrollArea(this);
        m_scrollArea->setObjectName(QStringLiteral("lblSavingsScroller"));
        m_scrollArea->setFrameShape(QFrame::NoFrame);
        m_scrollArea->setFocusPolicy(Qt::NoFocus);
        m_scrollArea->setWidgetResizable(false);
        m_scrollArea->viewport()->setBackgroundRole(QPalette::Window);
        m_scrollArea->viewport()->setAutoFillBackground(true);
        m_scrolledText = new QLabel;
        m_scrolledText->setTextFormat(Qt::PlainText);
        m_scrolledText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_scrolledText->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_scrollArea->setWidget(m_scrolledText);
    }
    m_scrolledText->setIndent(indent());
    m_scrolledText->setFont(font());
    m_scrolledText->setText(text());
    m_scrolledText->adjustSize();
    m_scrollArea->setGeometry(contentsRect());
    m_scrollArea->show();
}
