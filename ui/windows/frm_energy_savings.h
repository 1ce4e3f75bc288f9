#pragma once

// Data flow: the entry boxes hold the user's texts; Calculate and Cost
// Recovery copy them into a SavingsEntries, let the calculation core update
// the window's own SavingsFigures, and write the result text of those
// figures into lblSavings. Message boxes and the end of the program go
// through the WindowServices handed in at construction. Where the focus goes
// and where the window lies on the screen, FocusAndPlacement decides.

#include "calc/locale_conventions.h"
#include "calc/savings_entries.h"
#include "calc/savings_figures.h"
#include "ui/windows/frm_contact.h"

#include <QMainWindow>
#include <QPointer>

#include <array>

class FocusAndPlacement;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ResultsPanel;
class ScreenReaderNotice;
class WindowServices;

struct CalculationResult;

// The calculator window.
class frmEnergySavings : public QMainWindow
{
    Q_OBJECT

public:
    // `conventions` read the entries and format the results; the program
    // passes the user's, tests pass fixed ones.
    frmEnergySavings(WindowServices &services, const LocaleConventions &conventions,
                     QWidget *parent = nullptr);
    ~frmEnergySavings() override;

    const SavingsFigures &figures() const { return m_figures; }

    // The contact window, created hidden if it does not exist yet (printing
    // uses it that way). It lives until the user closes it or this window goes.
    frmContact &contactWindow();
    // The contact window if it exists, else null.
    frmContact *existingContactWindow() const { return m_contact; }

public slots:
    void runCalculate();
    void runCostRecovery();
    void runReset();
    void runHelp();
    void runExit();
    void runContactUs();
    void runPrint();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void buildKeyboard();
    SavingsEntries entries() const;
    // The entry box of `field`.
    QLineEdit *entryBox(EntryField field) const;
    // True when `result` is Done; otherwise shows the box that tells what
    // failed and puts the focus into the box to correct. An incomplete
    // calculation is no failure: nothing changes on screen, and only screen
    // readers are told which box is empty.
    bool succeededOrReportFailure(const CalculationResult &result);

    // The entry boxes, in the order of entryBoxes (ui/windows/entry_boxes.h), and
    // the rest of the client area that the commands use. Tests find every
    // widget by its object name.
    std::array<QLineEdit *, entryFields.size()> m_entryBoxes{};
    QPlainTextEdit *txtComments = nullptr;
    QPushButton *cmdCalc = nullptr;
    QPushButton *cmdRecovery = nullptr;
    QPushButton *cmdReset = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdExit = nullptr;
    ResultsPanel *lblSavings = nullptr;

    WindowServices &m_services;
    const LocaleConventions m_conventions;
    SavingsFigures m_figures;
    QPointer<frmContact> m_contact;
    // Tells screen readers what the window shows or does without moving the
    // focus: new results, an empty box that stops a calculation, a Reset.
    ScreenReaderNotice *m_notice = nullptr;
    // Where the focus goes and where the window lies on the screen.
    FocusAndPlacement *m_focusAndPlacement = nullptr;
};
