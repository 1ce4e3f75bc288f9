/*
 * Builds a palette from a fixed table instead of from the style in use. lightLook() starts from a
 * default QPalette and overwrites it row by row, in the active, disabled and inactive groups, so
 * the listed roles come out the same under a dark style. A role without a row keeps what the
 * default palette holds.
 */
#include "ui/widgets/light_look.h"

#include <QColor>
#include <QPalette>

#include <array>

namespace {

// One role in the three colour groups, as ARGB.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb active;
    QRgb disabled;
    QRgb inactive;
};

// The count must match the rows: a spare element would be zero-filled, and as role 0 is
// WindowText, it would turn the text transparent.
constexpr std::array<RoleColours, 20> lightColours{{
    {QPalette::WindowText, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::Button, 0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe, 0xff9f9f9f},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::BrightText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::Base, 0xffffffff, 0xffefefef, 0xffffffff},
    {QPalette::Window, 0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xffb1b1b1, 0xff767676},
    {QPalette::Highlight, 0xff308cc6, 0xff919191, 0xff308cc6},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000, 0x80000000},
}};

} // namespace

QPalette lightLook()
{
    QPalette palette;
    for (const RoleColours &colours : lightColours) {
        // fromRgba() keeps the alpha byte; QColor's constructor from a QRgb ignores it, and the
        // half-transparent placeholder text (0x80000000) would become solid black.
        palette.setColor(QPalette::Active, colours.role, QColor::fromRgba(colours.active));
        palette.setColor(QPalette::Disabled, colours.role, QColor::fromRgba(colours.disabled));
        palette.setColor(QPalette::Inactive, colours.role, QColor::fromRgba(colours.inactive));
    }
    return palette;
}
