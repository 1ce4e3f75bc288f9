#pragma once

#include "ui/services/after_last_frame.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// Hides every shown window of the program, each once its last frame has been
// answered, so that a test may destroy them right after
// (ui/services/after_last_frame.h).
inline void hideWindowsAfterLastFrame()
{
    int left = 0;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (!window->isVisible())
            continue;
        ++left;
        runAfterLastFrame(*window, [window, &left] {
            window->hide();
            --left;
        });
    }
    QVERIFY(QTest::qWaitFor([&left] { return left == 0; }, 5000));
}
