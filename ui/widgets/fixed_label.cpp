/*
 * Builds a label that belongs to its parent and sits at fixed coordinates, outside any layout.
 */
#include "ui/widgets/fixed_label.h"

#include <QFont>
#include <QLabel>

QLabel *makeFixedLabel(QWidget *parent, const char *name, const QString &text, const QFont &font,
                       const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Markup in the text is shown literally; by default QLabel would guess the format.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    label->setGeometry(geometry);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}
