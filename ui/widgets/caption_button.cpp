#include "ui/widgets/caption_button.h"

#include <QFontMetrics>
#include <QStringList>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// `caption` as it is shown: "&&" is one ampersand, a single "&" marks the
// access key and takes no room.
QString shownText(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                shown += caption[++i];
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

} // namespace

CaptionButton::CaptionButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}

int CaptionButton::lineWidth() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // Half the margin the style keeps around a caption when it sizes a button.
    const int gap = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this) / 2;
    return contents.width() - 2 * gap;
}

QString CaptionButton::drawnCaption() const
{
    QString caption = text();
    const QFontMetrics metrics = fontMetrics();
    const int width = lineWidth();
    if (metrics.horizontalAdvance(shownText(caption)) <= width)
        return caption;

    // Word by word: a word goes onto the current line while the line still
    // fits, else it starts the next one. A single word wider than the button
    // stays whole.
    QStringList lines;
    const QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        if (!lines.isEmpty()) {
            const QString longer = lines.last() + QLatin1Char(' ') + word;
            if (metrics.horizontalAdvance(shownText(longer)) <= width) {
                lines.last() = longer;
                continue;
            }
        }
        lines.append(word);
    }
    return lines.join(QLatin1Char('\n'));
}

void CaptionButton::paintEvent(QPaintEvent *event)
{
    const QString caption = drawnCaption();
    if (caption == text()) {
        QPushButton::paintEvent(event);
        return;
    }
    // What QPushButton draws, with the broken caption: the style centres
    // each line and underlines the access key as usual.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = caption;
    painter.drawControl(QStyle::CE_PushButton, option);
}
