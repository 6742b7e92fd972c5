// The baseline of the start benchmark: a Qt 6 window with a menu bar and a
// plain text view, nothing else. With FILE and WIDTHxHEIGHT the view holds the
// file's text and the window has that size, as Scriblet's does.
//   minimal_qt [FILE WIDTHxHEIGHT]
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Save"));
    file->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("&Copy"));
    auto *view = new QPlainTextEdit;
    window.setCentralWidget(view);
    QSize size(640, 480);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2) {
        QFile text(args[0]);
        if (!text.open(QIODevice::ReadOnly))
            return 1;
        view->setPlainText(QString::fromUtf8(text.readAll()));
        const QStringList wh = args[1].split(QLatin1Char('x'));
        size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
    }
    window.resize(size);
    window.show();
    return app.exec();
}
