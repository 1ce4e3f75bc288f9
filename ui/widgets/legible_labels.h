#pragma once

class QLabel;
class QWidget;

// How the windows keep their fixed texts legible in every style. Each rule
// is applied at once and again whenever the style's colours change while
// the program runs (a change of palette, QEvent::PaletteChange, of the
// widget or of the widget it sits on), so a switch to a dark or
// high-contrast style, or back, is followed without a restart.

// Fills `widget`'s background (a label, or a whole window with the labels
// on it) with the 3-D highlight colour (QPalette::Light) of its palette.
void useHighlightBackground(QWidget &widget);

// What a label's text is.
enum class LabelText {
    // Ordinary text: in the style's text colour (QPalette::WindowText)
    // wherever that reads on the label's background.
    Plain,
    // The maker's web address: pure blue wherever it reads on the label's
    // background, else the style's link colour, else a lighter (or darker)
    // blue that reads (legible_colours.h).
    WebAddress,
};

// Shows `label`'s text in the colour that `text` asks for, and where that
// does not stand out from the label's background by at least 4.5:1 in the
// current style, in the nearest colour that does (legible_colours.h). The
// text colour the style gives is the one of the widget the label sits on.
void keepTextLegible(QLabel &label, LabelText text);
