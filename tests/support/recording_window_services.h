#pragma once

#include "ui/services/window_services.h"

#include <QList>
#include <QString>

#include <functional>

// Window services that record every message box instead of showing it, and
// every request to end the program instead of ending it.
class RecordingWindowServices final : public WindowServices
{
public:
    struct Box
    {
        QString text;
        MessageIcon icon;
        QString caption;
    };

    void showMessageBox(QWidget *, const QString &text, MessageIcon icon, const QString &caption) override
    {
        boxes.append({text, icon, caption});
        if (whileBoxShown)
            whileBoxShown();
    }

    void endProgram() override { ++endProgramCalls; }

    QList<Box> boxes;
    int endProgramCalls = 0;
    // Runs while a box "is shown", before it returns.
    std::function<void()> whileBoxShown;
};
