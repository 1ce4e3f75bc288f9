#pragma once

#include "modal_box_watch.h"
#include "recording_window_services.h"
#include "ui/frm_energy_savings.h"
#include "ui/window_fonts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

// A shown, active calculator window in a US-English locale, with recording
// window services. A real modal box that turns up is closed and fails the test.
struct MainWindowFixture
{
    void open()
    {
        registerFontSubstitutions();
        watch = std::make_unique<ModalBoxWatch>();
        window = std::make_unique<frmEnergySavings>(services, LocaleConventions(QStringLiteral("en_US")));
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Fails when a real modal box appeared during the test.
    void close()
    {
        window.reset();
        const QStringList seen = watch->seen;
        watch.reset();
        services = RecordingWindowServices();
        QVERIFY2(seen.isEmpty(), qPrintable(QStringLiteral("unexpected modal box: ") + seen.join(QLatin1String(" | "))));
    }

    void fill(const QString &size, const QString &rate, const QString &efficiency, const QString &hours,
              const QString &days, const QString &cost)
    {
        window->txtSize->setText(size);
        window->txtRate->setText(rate);
        window->txtEfficiency->setText(efficiency);
        window->txtHours->setText(hours);
        window->txtDays->setText(days);
        window->txtCost->setText(cost);
    }

    // The first worked example: yearly savings of $109,500.00, payback 2 years.
    void fillFirstExample() { fill("1,000,000", "10", "80", "24", "365", "219,000"); }

    QStringList boxTexts() const
    {
        return {window->txtSize->text(), window->txtRate->text(), window->txtEfficiency->text(),
                window->txtHours->text(), window->txtDays->text(), window->txtCost->text(),
                window->txtComments->toPlainText()};
    }

    RecordingWindowServices services;
    std::unique_ptr<ModalBoxWatch> watch;
    std::unique_ptr<frmEnergySavings> window;
};

// A results text as the panel shows it: CR LF becomes a line feed.
inline QString asShown(const QString &crLfText)
{
    return QString(crLfText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

inline const QString firstExampleTable = QStringLiteral(
    "Cost Savings:\nFor One Year:    $109,500.00\nFor 5 Years:      $547,500.00\n"
    "For 10 Years:      $1,095,000.00\nFor 15 Years:      $1,642,500.00");
inline const QString firstExamplePayback = QStringLiteral(
    "The cost of the exchanger will be\nrecovered by the energy savings in: 2.00 years.");
