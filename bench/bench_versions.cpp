// The earlier versions' costs, on the offscreen platform:
// - a save with 10,000 files of other programs in the versions folder against
//   one with none there (median of 40 saves each, every one keeping a version);
// - Earlier Texts with the folder at its bounds (the newest 50 and one a day
//   for 90 days, 4 MB in all): the time to open the dialog, and to move from
//   one entry to the next (median and slowest of all 140).
#include "dialogs/earliertextsdialog.h"
#include "files/privatefile.h"
#include "fixture.h"
#include "shell/notes.h"
#include "store/notesfile.h"
#include "widgets/textview.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Saves = 40;
constexpr int UnrelatedFiles = 10000;
constexpr int Recent = 50, Dailies = 90;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

const Versions &versionsOf(Fixture &f)
{
    return f.parts().notes().file().versions();
}

/// Milliseconds of each save, each keeping the text it replaces.
QList<double> timeSaves(Fixture &f)
{
    QList<double> times;
    for (int i = 0; i < Saves; ++i) {
        f.type(QStringLiteral("x"));
        QElapsedTimer timer;
        timer.start();
        f.parts().notes().save();
        times << timer.nsecsElapsed() / 1e6;
    }
    return times;
}

void saves()
{
    for (const bool crowded : {false, true}) {
        Fixture f;
        f.writeSettings({});
        f.writeFile(".dat", QByteArray("notes\r\n").repeated(200));
        f.start();
        PrivateFile::makeFolder(versionsOf(f).folder(), 3);
        if (crowded)
            for (int i = 0; i < UnrelatedFiles; ++i)
                PrivateFile::create(versionsOf(f).folder() + QStringLiteral("/other-%1.txt").arg(i), "x");
        const QList<double> times = timeSaves(f);
        std::printf("save, %5d unrelated files in the versions folder: median %.2f ms, slowest %.2f ms\n",
            crowded ? UnrelatedFiles : 0, median(times), *std::max_element(times.begin(), times.end()));
    }
}

void earlierTexts()
{
    Fixture f;
    f.writeSettings({});
    f.writeFile(".dat", "the window's text");
    f.start();
    const qint64 each = Versions::MaxTotalBytes / (Recent + Dailies) - 1;
    const QByteArray line = QByteArray("a line of the notes, as one might write it\r\n");
    for (int i = 0; i < Recent + Dailies; ++i) {
        const int daysAgo = i < Dailies ? Dailies - i : 0;
        const QByteArray bytes
            = (QByteArray::number(i) + "\r\n" + line.repeated(each / line.size())).left(each);
        versionsOf(f).keep(bytes, f.clock.time.addDays(-daysAgo).addSecs(i), KeptBecause::Save);
    }
    double opened = 0;
    QList<double> moves;
    QElapsedTimer timer;
    f.dialogs.onEarlierTexts = [&](const EarlierTextsOffer &offer) {
        EarlierTextsDialog dialog(offer, f.window.get());
        dialog.show();
        QApplication::processEvents();
        opened = timer.nsecsElapsed() / 1e6;
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("earlierTextsList"));
        for (int row = 1; row < list->count(); ++row) {
            QElapsedTimer move;
            move.start();
            list->setCurrentRow(row);
            QApplication::processEvents();
            moves << move.nsecsElapsed() / 1e6;
        }
        return -1;
    };
    timer.start();
    f.parts().menu().earlierTextsAction->trigger();
    std::printf("Earlier Texts, %d versions of %lld bytes: open %.1f ms; next entry median %.2f ms, slowest "
                "%.2f ms\n",
        int(versionsOf(f).list().size()), each, opened, median(moves),
        *std::max_element(moves.begin(), moves.end()));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    saves();
    earlierTexts();
    return 0;
}
