#include "ui/services/title_bar_width.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

#include <cmath>

namespace {

// Room beside the caption, in device-independent pixels: the icon (16
// pixels and its margins), three buttons of up to 32 pixels each, and the
// title bar's edges.
constexpr int iconRoom = 28;
constexpr int buttonsRoom = 3 * 32;
constexpr int edges = 2 * 12;

// Title fonts of the common window managers are up to a tenth larger than
// the desktop's font.
constexpr qreal fontSlack = 1.1;

} // namespace

int titleBarWidth(const QString &caption)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int text = int(std::ceil(metrics.horizontalAdvance(caption) * fontSlack));
    return iconRoom + text + buttonsRoom + edges;
}
