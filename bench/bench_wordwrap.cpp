// Word-wrap switch with a 32000-byte text: the time of one switch (text,
// font and colors copied, layout, change watcher) in both directions.
#include "appearance/wordwrap.h"
#include "fixture.h"
#include "widgets/textview.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fixture f;
    f.writeSettings({});
    QByteArray text;
    while (text.size() < 32000 - 80)
        text += QByteArray(78, 'w') + "\r\n";
    text += QByteArray(32000 - text.size(), 'x');
    f.writeFile(".dat", text);
    MainWindow &w = f.start();

    std::vector<double> ms;
    for (int i = 0; i < 40; ++i) {
        QElapsedTimer t;
        t.start();
        f.parts().wordWrap().toggleWordWrap();
        QCoreApplication::processEvents();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("word-wrap switch, 32000 bytes: median %.2f ms, max %.2f ms (%zu switches)\n",
        ms[ms.size() / 2], ms.back(), ms.size());
    return f.parts().views().active().text().toUtf8() == text ? 0 : 1;
}
