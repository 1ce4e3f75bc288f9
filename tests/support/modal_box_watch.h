#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// Watches for modal boxes while a test runs. A box that appears is closed
// at once and its text kept, so a test that opens one by mistake fails
// instead of waiting for a person; tests that show real boxes on purpose
// read `seen` to check them.
class ModalBoxWatch
{
public:
    ModalBoxWatch()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { closeModalBox(); });
        m_timer.start();
    }

    QStringList seen;
    QStringList captions;

private:
    void closeModalBox()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // On Wayland a box closes within a frame of its dismissal
        // (ui/services/after_last_frame.h): until then it is the same box,
        // kept once, and asked again to close.
        const bool seenBefore = modal == m_closing;
        m_closing = modal;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (!seenBefore) {
                seen.append(box->text());
                captions.append(box->windowTitle());
            }
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->close();
        } else {
            if (!seenBefore) {
                seen.append(modal->windowTitle());
                captions.append(modal->windowTitle());
            }
            modal->close();
        }
    }

    QTimer m_timer;
    // The box last closed.
    QPointer<QWidget> m_closing;
};
