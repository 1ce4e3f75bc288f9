// How the program ends, watched from outside: each scenario runs in its own
// process with the real window services, so ending the program never ends
// the test runner.

#include <QProcess>
#include <QTest>

// A row names a scenario and lists, in order, the exact lines the child process must print. The
// row passes only if the child starts, ends by itself, exits normally with code 0 and prints those
// lines and no others.
class ProgramEndTest : public QObject
{
    Q_OBJECT

private slots:
    void programEnds_data();
    void programEnds();
};

void ProgramEndTest::programEnds_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("report");

    // Shared by the three rows that leave through Exit or Esc. The two closing rows expect "boxes:
    // " with nothing after it instead.
    const QString farewell = QStringLiteral("boxes: Thank You");
    QTest::newRow("Exit with the contact window shown closes both")
        << "exit-with-contact-shown"
        << QStringList{"event loop returned 0", farewell, "visible windows: 0", "contact window left: 0"};
    QTest::newRow("Exit with a hidden contact window")
        << "exit-with-contact-hidden"
        << QStringList{"event loop returned 0", farewell, "visible windows: 0", "contact window left: 0"};
    QTest::newRow("Esc in the comments box exits")
        << "escape-from-comments"
        << QStringList{"event loop returned 0", farewell, "visible windows: 0", "contact window left: 0"};
    QTest::newRow("closing the main window with a hidden contact window ends the program")
        << "close-with-contact-hidden"
        << QStringList{"last window closed", "main window closed", "event loop returned 0", "boxes: ",
                       "visible windows: 0", "contact window left: 0"};
    // Order carries the meaning here: "last window closed" may come only after the contact window
    // closes, whereas with a hidden contact window it precedes "main window closed".
    QTest::newRow("a shown contact window keeps the program until it is closed")
        << "close-with-contact-shown"
        << QStringList{"main window closed", "contact window visible: 1", "closing contact window",
                       "last window closed", "event loop returned 0", "boxes: ", "visible windows: 0",
                       "contact window left: 0"};
}

void ProgramEndTest::programEnds()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, report);

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(SCENARIO_PROGRAM), {scenario});
    QVERIFY(program.waitForStarted());
    // Generous: only there so that a program that never ends fails the row.
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        QFAIL("the program did not end");
    }
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // Windows ends the lines of a program's text output with CR LF.
    const QStringList lines = QString::fromLocal8Bit(program.readAllStandardOutput())
                                  .remove(QLatin1Char('\r'))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines, report);
}

// The runner needs no GUI application of its own, since the windows exist only in the child
// process.
QTEST_GUILESS_MAIN(ProgramEndTest)
#include "tst_program_end.moc"
