#pragma once

#include "ui/services/window_services.h"

// The window services of the running program: real QMessageBox boxes, and
// the end of the program through the application's event loop.
class QtWindowServices final : public WindowServices
{
public:
    void showMessageBox(QWidget *owner, const QString &text, MessageIcon icon,
                        const QString &caption = QString()) override;
    void endProgram() override;
};
