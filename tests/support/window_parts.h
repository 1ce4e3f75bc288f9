#pragma once

#include "ui/widgets/results_panel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtGlobal>

// The widgets and menu commands of a window, found by the object names the
// window gives them, as automation tools and screen readers know them. The
// windows keep their widgets to themselves; a test that asks for a part the
// window does not have stops at once with its name.

template <typename Part>
Part *partOf(const QObject &window, const char *objectName)
{
    auto *part = window.findChild<Part *>(QLatin1String(objectName));
    if (!part) {
        qFatal("%s has no %s named %s", qPrintable(window.objectName()),
               std::remove_pointer_t<Part *>::staticMetaObject.className(), objectName);
    }
    return part;
}

// A single-line entry box: txtSize, txtRate, txtEfficiency, txtHours,
// txtDays, txtCost.
inline QLineEdit *boxOf(const QObject &window, const char *objectName)
{
    return partOf<QLineEdit>(window, objectName);
}

// The calculator window's comments box.
inline QPlainTextEdit *commentsOf(const QObject &window)
{
    return partOf<QPlainTextEdit>(window, "txtComments");
}

// A command button: cmdCalc, cmdRecovery, cmdReset, cmdHelp, cmdExit.
inline QPushButton *buttonOf(const QObject &window, const char *objectName)
{
    return partOf<QPushButton>(window, objectName);
}

// A fixed text or the logo: Label1 ... Label13, Image1.
inline QLabel *labelOf(const QObject &window, const char *objectName)
{
    return partOf<QLabel>(window, objectName);
}

// The calculator window's results panel.
inline ResultsPanel *resultsOf(const QObject &window)
{
    return partOf<ResultsPanel>(window, "lblSavings");
}

// A command of the menu bar: Print (in the File menu), Contact.
inline QAction *actionOf(const QObject &window, const char *objectName)
{
    return partOf<QAction>(window, objectName);
}

// A drop-down menu of the menu bar: File.
inline QMenu *menuOf(const QObject &window, const char *objectName)
{
    return partOf<QMenu>(window, objectName);
}
