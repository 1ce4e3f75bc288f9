#include "ui/windows/frm_energy_savings.h"

#include "calc/result_texts.h"
#include "calc/savings_calculation.h"
#include "resources/built_picture_sizes.h"
#include "resources/company_details.h"
#include "ui/commands/exit_command.h"
#include "ui/commands/help_command.h"
#include "ui/commands/print_command.h"
#include "ui/services/focus_and_placement.h"
#include "ui/services/screen_placement.h"
#include "ui/services/screen_reader_notice.h"
#include "ui/services/window_services.h"
#include "ui/widgets/caption_button.h"
#include "ui/widgets/entry_line_edit.h"
#include "ui/widgets/fixed_label.h"
#include "ui/widgets/legible_labels.h"
#include "ui/widgets/logo_picture.h"
#include "ui/widgets/menu_bar_keyboard.h"
#include "ui/widgets/program_icon.h"
#include "ui/widgets/results_panel.h"
#include "ui/windows/calculation_failure.h"
#include "ui/windows/entry_boxes.h"
#include "ui/windows/frm_contact.h"
#include "ui/windows/twips.h"
#include "ui/windows/window_fonts.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace {

// Client area size and its place on the screen, in twips.
constexpr int clientWidth = 9315;
constexpr int clientHeight = 9015;
constexpr int clientLeft = 1425;
constexpr int clientTop = 2280;

QLineEdit *makeEntryBox(QWidget *parent, const EntryBox &entry, qreal dpi)
{
    auto *box = new EntryLineEdit(parent);
    box->setObjectName(QLatin1String(entry.objectName));
    box->setAccessibleName(entryLabel(entry.field));
    box->setFont(windowFont(FontFamily::msSansSerif(), 12));
    box->setGeometry(twipsRect(entry.place, dpi));
    box->setMaxLength(entry.maxLength);
    return box;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    // A caption wider than its button goes onto two lines, in the same font.
    auto *button = new CaptionButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    button->setFont(windowFont(FontFamily::arial(), 12));
    button->setGeometry(geometry);
    // A focused button takes Enter for itself, as buttons in dialogs do.
    button->setAutoDefault(true);
    return button;
}

} // namespace

frmEnergySavings::frmEnergySavings(WindowServices &services, const LocaleConventions &conventions,
                                   QWidget *parent)
    : QMainWindow(parent), m_services(services), m_conventions(conventions)
{
    setObjectName(QStringLiteral("frmEnergySavings"));
    setWindowTitle(QStringLiteral("%1 - Energy Savings Calculator").arg(CompanyDetails::name()));
    setWindowIcon(programIcon());
    buildControls();
    buildMenus();
    buildKeyboard();
    m_focusAndPlacement = new FocusAndPlacement(*this, *entryBox(EntryField::Size));
    // The top-left corner of the client area goes to a fixed place.
    m_focusAndPlacement->placeClientArea(twipsPoint(clientLeft, clientTop, logicalDpiOf(*this)));
}

frmEnergySavings::~frmEnergySavings()
{
    delete m_contact.data();
}

void frmEnergySavings::buildControls()
{
    const qreal dpi = logicalDpiOf(*this);
    auto twips = [dpi](int left, int top, int width, int height) {
        return twipsRect(left, top, width, height, dpi);
    };

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    setCentralWidget(client);

    // Created in tab order: Qt's default focus chain follows creation.
    for (const EntryBox &entry : entryBoxes)
        m_entryBoxes.at(entryBoxIndex(entry.field)) = makeEntryBox(client, entry, dpi);

    txtComments = new QPlainTextEdit(client);
    txtComments->setObjectName(QStringLiteral("txtComments"));
    txtComments->setAccessibleName(QStringLiteral("Comments"));
    txtComments->setFont(windowFont(FontFamily::msSansSerif(), 12));
    txtComments->setGeometry(twips(1920, 6240, 7095, 1095));
    txtComments->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtComments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the buttons; Enter starts a new line of the comment.
    txtComments->setTabChangesFocus(true);

    cmdCalc = makeButton(client, "cmdCalc", QStringLiteral("&Calculate"), twips(240, 7560, 1575, 735));
    cmdCalc->setDefault(true);
    cmdRecovery = makeButton(client, "cmdRecovery", QStringLiteral("C&ost Recovery"),
                             twips(2040, 7560, 1575, 735));
    cmdReset = makeButton(client, "cmdReset", QStringLiteral("&Reset"), twips(3840, 7560, 1575, 735));
    cmdHelp = makeButton(client, "cmdHelp", QStringLiteral("&Help"), twips(5640, 7560, 1575, 735));
    cmdExit = makeButton(client, "cmdExit", QStringLiteral("E&xit"), twips(7440, 7560, 1575, 735));

    const QFont arialBold = windowFont(FontFamily::arial(), 12, true);
    makeFixedLabel(client, "Label1", QStringLiteral("Energy Saved by using Heat-Recovery"),
                            windowFont(FontFamily::arialNarrow(), 18, true), twips(2760, 120, 6375, 495));
    makeFixedLabel(client, "Label2",
                            QStringLiteral("Simply fill in the requested information in the text-boxes and "
                                           "press the calculate button. All energy savings are in US Dollars."),
                            windowFont(FontFamily::msSansSerif(), 12), twips(2400, 600, 6855, 615));
    // The caption left of each entry box, and the unit right of it where the
    // caption does not hold the unit.
    for (const EntryBox &entry : entryBoxes) {
        makeFixedLabel(client, entry.caption.objectName, entryCaption(entry), arialBold,
                       twipsRect(entry.caption.place, dpi));
        if (entry.unitLabel) {
            makeFixedLabel(client, entry.unitLabel->objectName, QString::fromUtf8(entry.unit), arialBold,
                           twipsRect(entry.unitLabel->place, dpi));
        }
    }
    QLabel *Label12 = makeFixedLabel(client, "Label12", QStringLiteral("Comments:"), arialBold, twips(120, 6240, 1575, 495));
    useHighlightBackground(*Label12);
    keepTextLegible(*Label12, LabelText::Plain);
    makeFixedLabel(client, "Label10", QStringLiteral("Results"), windowFont(FontFamily::arial(), 14.25, true),
                             twips(6120, 5040, 1215, 375));

    lblSavings = new ResultsPanel(client, windowFont(FontFamily::arial(), 14.25));
    lblSavings->setObjectName(QStringLiteral("lblSavings"));
    lblSavings->setGeometry(twips(4320, 2880, 4815, 2055));
    lblSavings->setFrameShape(QFrame::Box);
    lblSavings->setLineWidth(1);
    // Selectable and copyable with the mouse and Ctrl+C, never editable.
    lblSavings->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A screen reader reads the text itself; the description says what it is.
    lblSavings->setAccessibleDescription(QStringLiteral("Results"));

    QLabel *Label13 = makeFixedLabel(client, "Label13", QStringLiteral("Visit us at: ") + CompanyDetails::webAddress(),
                             windowFont(FontFamily::msSansSerif(), 12, true), twips(2040, 8520, 5175, 375));
    useHighlightBackground(*Label13);
    keepTextLegible(*Label13, LabelText::WebAddress);

    auto *Image1 = new LogoPicture(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Its size is the one the logo was scaled to when building.
    constexpr auto logo = BuiltPictureSizes::calculatorLogo;
    Image1->setGeometry(twips(120, 120, logo.width, logo.height));

    m_notice = new ScreenReaderNotice(client);
}

void frmEnergySavings::buildMenus()
{
    QMenu *File = menuBar()->addMenu(QStringLiteral("&File"));
    File->setObjectName(QStringLiteral("File"));
    File->setAccessibleName(QStringLiteral("File"));
    QAction *Print = File->addAction(QStringLiteral("Print"));
    Print->setObjectName(QStringLiteral("Print"));
    Print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Print->setShortcutContext(Qt::WindowShortcut);
    connect(Print, &QAction::triggered, this, &frmEnergySavings::runPrint);

    // A command right on the bar, with no drop-down.
    QAction *Contact = menuBar()->addAction(QStringLiteral("Contact Us"));
    Contact->setObjectName(QStringLiteral("Contact"));
    connect(Contact, &QAction::triggered, this, &frmEnergySavings::runContactUs);
    keepMenuBarNavigationWhole(*menuBar());

    // The client area starts on a whole device pixel, so that the frames of
    // its controls (all on a grid of 8 pixels) are drawn whole at 150 % too.
    const qreal devicePixelRatio = screen() ? screen()->devicePixelRatio() : 1.0;
    menuBar()->setFixedHeight(onWholeDevicePixels(menuBar()->sizeHint().height(), devicePixelRatio));

    // The client area below the menu bar has its own fixed size.
    const QSize client = twipsSize(clientWidth, clientHeight, logicalDpiOf(*this));
    resize(client.width(), client.height() + menuBar()->height());
}

void frmEnergySavings::buildKeyboard()
{
    QList<QWidget *> order;
    for (QLineEdit *box : m_entryBoxes)
        order.append(box);
    order.append({txtComments, cmdCalc, cmdRecovery, cmdReset, cmdHelp, cmdExit});
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Enter in any single-line box presses the default button.
    for (QLineEdit *box : m_entryBoxes)
        connect(box, &QLineEdit::returnPressed, cmdCalc, &QPushButton::click);

    // Esc presses the cancel button from anywhere in the window.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, cmdExit, &QPushButton::click);

    // F10 opens the menu bar at the File menu, as in desktop programs, with
    // the keys then working in the menus as after Alt.
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setContext(Qt::WindowShortcut);
    connect(menuKey, &QShortcut::activated, this, [this] { openMenuBarFromKeyboard(*menuBar()); });

    connect(cmdCalc, &QPushButton::clicked, this, &frmEnergySavings::runCalculate);
    connect(cmdRecovery, &QPushButton::clicked, this, &frmEnergySavings::runCostRecovery);
    connect(cmdReset, &QPushButton::clicked, this, &frmEnergySavings::runReset);
    connect(cmdHelp, &QPushButton::clicked, this, &frmEnergySavings::runHelp);
    connect(cmdExit, &QPushButton::clicked, this, &frmEnergySavings::runExit);
}

SavingsEntries frmEnergySavings::entries() const
{
    SavingsEntries entries;
    for (const EntryField field : entryFields)
        entryText(entries, field) = entryBox(field)->text();
    return entries;
}

QLineEdit *frmEnergySavings::entryBox(EntryField field) const
{
    return m_entryBoxes.at(entryBoxIndex(field));
}

bool frmEnergySavings::succeededOrReportFailure(const CalculationResult &result)
{
    switch (result.outcome) {
    case CalculationOutcome::Done:
        return true;
    case CalculationOutcome::Incomplete:
        // Nothing changes on screen, where the empty box shows why; a screen
        // reader is told which box the calculation names.
        if (result.field)
            m_notice->announce(emptyEntryNotice(*result.field));
        return false;
    default:
        break;
    }
    const FailureReport report = describeFailure(result);
    m_services.showMessageBox(this, report.message, MessageIcon::Exclamation);
    FocusAndPlacement::focusBoxToCorrect(*entryBox(report.field));
    return false;
}

void frmEnergySavings::runCalculate()
{
    const SavingsEntries current = entries();
    if (succeededOrReportFailure(calculateSavings(current, m_figures, m_conventions))) {
        lblSavings->showResults(savingsTableText(m_figures, m_conventions));
        m_notice->announce(lblSavings->text());
    }
}

void frmEnergySavings::runCostRecovery()
{
    const SavingsEntries current = entries();
    if (succeededOrReportFailure(calculatePayback(current, m_figures, m_conventions))) {
        lblSavings->showResults(paybackText(m_figures.paybackYears, m_conventions));
        m_notice->announce(lblSavings->text());
    }
}

void frmEnergySavings::runReset()
{
    // The cost box first, then the others from the top.
    entryBox(EntryField::Cost)->clear();
    for (const EntryField field : entryFields) {
        if (field != EntryField::Cost)
            entryBox(field)->clear();
    }
    txtComments->clear();
    m_focusAndPlacement->focusStartBox();
    m_notice->announce(entriesClearedNotice());
}

void frmEnergySavings::runHelp()
{
    runHelpCommand(m_services, this);
}

void frmEnergySavings::runExit()
{
    runExitCommand(m_services, this);
}

frmContact &frmEnergySavings::contactWindow()
{
    if (!m_contact)
        m_contact = new frmContact();
    return *m_contact;
}

void frmEnergySavings::runContactUs()
{
    showWindow(contactWindow());
}

void frmEnergySavings::runPrint()
{
    // The client area: no title bar, no menu bar. The contact window is
    // created hidden when it does not exist yet, and stays so afterwards.
    runPrintCommand(m_services, this, *centralWidget(), [this]() -> QWidget & { return contactWindow(); });
}

void frmEnergySavings::closeEvent(QCloseEvent *event)
{
    // A contact window that printing created and nobody has shown goes with
    // this window; one the user has open stays until the user closes it.
    if (m_contact && !m_contact->isVisible())
        m_contact->close();
    QMainWindow::closeEvent(event);
}
