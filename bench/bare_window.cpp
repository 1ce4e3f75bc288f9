// The yardstick for start-up time: the least a Qt Widgets program does to
// show a window with one label.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Brenholm"));
    label.show();
    return QApplication::exec();
}
