// Typing at the end of a 32000-byte text in both views (key-down, key-press,
// the change watcher with its limit check) and a Find that scans the whole
// text. Prints the figures; run on the offscreen platform.
#include "desktop/sendkeys.h"
#include "editing/cursormode.h"
#include "fixture.h"
#include "widgets/textview.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int Keys = 2000;
constexpr int Finds = 200;

// 32000 bytes in lines of 79 characters and CR LF, like a full notes file.
QString fullText()
{
    QString text;
    const QString line = QString(79, QLatin1Char('x')) + QStringLiteral("\r\n");
    while (text.size() + line.size() <= 32000)
        text += line;
    text += QString(32000 - text.size(), QLatin1Char('x'));
    return text;
}

// restartAt >= 0: the caret goes back there every 50 keys, so that overwrite
// stays inside one line instead of appending to it.
double typingMicroseconds(Fixture &f, const QList<SendKeys::Stroke> &strokes, int restartAt = -1)
{
    TextView &view = f.view();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Keys; ++i) {
        if (restartAt >= 0 && i % 50 == 0)
            view.setSelStart(restartAt);
        SendKeys::deliver(&view, strokes, true);
    }
    const double us = double(timer.nsecsElapsed()) / 1000.0 / (Keys * strokes.size());
    f.boxes.messages.clear();
    return us;
}

void benchView(int activeView, const QString &text)
{
    Fixture f;
    if (activeView == 1)
        f.writeSettings({QStringLiteral("WordWrap=-1")});
    f.start();
    TextView &view = f.view();
    QApplication::processEvents();

    // Below the limit: 32000 bytes after each key, no warning.
    view.setText(text.left(text.size() - 1));
    view.setSelStart(view.textLength());
    const double belowLimit = typingMicroseconds(f, SendKeys::parse(QStringLiteral("y{BACKSPACE}")));

    // Over the limit: each key raises the warning (answered at once).
    view.setText(text);
    view.setSelStart(view.textLength());
    const double overLimit = typingMicroseconds(f, SendKeys::parse(QStringLiteral("y{BACKSPACE}")));

    // In the middle of the text, insert and overwrite.
    view.setText(text.left(text.size() - 10));
    view.setSelStart(81 * 200);
    const double middle = typingMicroseconds(f, SendKeys::parse(QStringLiteral("y{BACKSPACE}")));
    view.setText(text.left(text.size() - 10));
    f.parts().cursorMode().toggle();
    const double overwrite = typingMicroseconds(f, SendKeys::parse(QStringLiteral("y")), 81 * 200);

    std::printf("view %d (%s): typing at 32000 bytes %.1f us/key, over the limit %.1f us/key, "
                "in the middle %.1f us/key, overwrite %.1f us/key\n",
        activeView, activeView ? "wrapped" : "unwrapped", belowLimit, overLimit, middle, overwrite);
}

void benchFind(const QString &text)
{
    Fixture f;
    MainWindow &w = f.start();
    f.view().setText(text);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Finds; ++i) {
        f.view().setSelStart(0);
        f.boxes.inputAnswers = {QStringLiteral("NOT THERE")};
        f.parts().menu().findAction->trigger(); // scans all 32000 bytes, then the message
    }
    const double us = double(timer.nsecsElapsed()) / 1000.0 / Finds;
    std::printf("find over 32000 bytes (no match): %.1f us\n", us);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString text = fullText();
    Q_ASSERT(text.toUtf8().size() == 32000);
    benchView(0, text);
    benchView(1, text);
    benchFind(text);
    return 0;
}
