#pragma once

#include <QApplication>

// While it lives, the text cursor of a box that gets the focus is drawn all
// the time instead of blinking (a flash time of 0), so that whatever
// moment a window is drawn at, the cursor is there to be drawn. Boxes take
// the flash time when they get the focus.
class SteadyTextCursor
{
public:
    SteadyTextCursor() { QApplication::setCursorFlashTime(0); }
    ~SteadyTextCursor() { QApplication::setCursorFlashTime(m_flashTime); }
    SteadyTextCursor(const SteadyTextCursor &) = delete;
    SteadyTextCursor &operator=(const SteadyTextCursor &) = delete;

private:
    const int m_flashTime = QApplication::cursorFlashTime();
};
