#include "ui/services/bundled_fonts.h"

// The desktop's own fonts serve the windows (window_fonts.h).
void registerBundledFonts() {}
