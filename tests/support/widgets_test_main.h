#pragma once

#include "ui/services/after_last_frame.h"
#include "ui/services/program_exit.h"

#include <QApplication>
#include <QTest>

// QTEST_MAIN for the widget tests that also run natively on Wayland
// desktops: the same, but the process ends as the program itself does once
// the tests are done, before Qt's Wayland plugin is torn down, where that
// teardown can hang or corrupt the heap (ui/services/program_exit.h); and
// windows learn when their last frame is answered however late it comes, as
// in the program (ui/services/after_last_frame.h).
#define ENERGY_WIDGETS_TEST_MAIN(TestObject)                                                                          \
    int main(int argc, char *argv[])                                                                                  \
    {                                                                                                                 \
        awaitLateFrameAnswers();                                                                                      \
        QApplication app(argc, argv);                                                                                 \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                     \
        TestObject tc;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                    \
        const int status = QTest::qExec(&tc, argc, argv);                                                             \
        endBeforeWindowTeardown(status);                                                                              \
        return status;                                                                                                \
    }
