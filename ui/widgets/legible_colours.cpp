#include "ui/widgets/legible_colours.h"

#include "ui/widgets/contrast_ratio.h"

namespace {

bool readsOn(const QColor &background, const QColor &text)
{
    return contrastRatio(background, text) >= legibleContrastRatio;
}

// `from` moved `step` 255ths of the way to `to`, channel by channel.
QColor mixed(const QColor &from, const QColor &to, int step)
{
    auto channel = [step](int a, int b) { return a + ((b - a) * step + 127) / 255; };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

} // namespace

QColor legibleOn(const QColor &background, const QColor &text)
{
    const QColor opaque = text.toRgb();
    if (readsOn(background, opaque))
        return opaque;
    // One of black and white always reads on any background (at least
    // 4.58:1), so the walk ends at the latest there.
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor extreme = contrastRatio(background, white) >= contrastRatio(background, black) ? white : black;
    for (int step = 1; step < 255; ++step) {
        const QColor candidate = mixed(opaque, extreme, step);
        if (readsOn(background, candidate))
            return candidate;
    }
    return extreme;
}

QColor webAddressColourOn(const QColor &background, const QColor &link)
{
    if (readsOn(background, pureBlue))
        return pureBlue;
    if (link.isValid() && readsOn(background, link))
        return link.toRgb();
    return legibleOn(background, pureBlue);
}
