#pragma once

#include <QRect>
#include <QString>

class QFont;
class QLabel;
class QWidget;

// A label that shows fixed plain text, wrapped at word boundaries inside
// `geometry`, and never takes the focus.
QLabel *makeFixedLabel(QWidget *parent, const char *name, const QString &text, const QFont &font,
                       const QRect &geometry);
