/*
 * Runs a real main window on the scripted doubles, with its settings and data files in one scratch
 * folder and the user's data in another. Files are written first; load() then builds the parts,
 * hands them to the window and runs the startup, and start() also shows and focuses it. The view
 * and the parts are reached through a pointer that load() sets, so they need load() first.
 */
#include "fixture.h"

#include "desktop/sendkeys.h"
#include "shell/windowgeometry.h"
#include "widgets/textview.h"

#include <QApplication>
#include <QFile>
#include <QTest>

Fixture::Fixture()
    : previousUserData(qgetenv("XDG_DATA_HOME"))
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(userData.path()));
}

Fixture::~Fixture()
{
    // The window goes before the variable is restored, so whatever it does while closing still
    // sees the scratch data folder.
    window.reset();
    qputenv("XDG_DATA_HOME", previousUserData);
}

QString Fixture::path(const char *extension) const
{
    return dir.path() + QStringLiteral("/scriblet") + QLatin1String(extension);
}

void Fixture::writeFile(const char *extension, const QByteArray &bytes) const
{
    QFile f(path(extension));
    // A short write counts as a failure too, and qFatal ends the test program.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write fixture file");
}

QByteArray Fixture::readFile(const char *extension) const
{
    QFile f(path(extension));
    // A missing file reads the same as an empty one; exists() tells them apart.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

NotesFolders Fixture::folders() const
{
    NotesFolders folders;
    folders.state = userData.path() + QStringLiteral("/state/scriblet");
    folders.data = userData.path() + QStringLiteral("/scriblet");
    return folders;
}

bool Fixture::exists(const char *extension) const
{
    return QFile::exists(path(extension));
}

void Fixture::writeSettings(const QStringList &lines) const
{
    writeFile(".ini",
        (QStringLiteral("[Scriblet]\n") + lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

QString Fixture::storedSetting(const QString &key) const
{
    const QList<QByteArray> lines = readFile(".ini").split('\n');
    for (const QByteArray &line : lines)
        if (line.startsWith(key.toUtf8() + '='))
            return QString::fromUtf8(line.mid(key.size() + 1));
    return QString();
}

bool Fixture::load()
{
    auto parts = std::make_unique<MainWindowParts>(platform(),
        ProgramLocation{dir.path(), dir.path(), QStringLiteral("scriblet"), QString(), folders()});
    // Taken before the move empties the unique_ptr; the object itself stays where it is.
    builtParts = parts.get();
    window = std::make_unique<MainWindow>(std::move(parts));
    // Connected before startUp(), so an end during the startup is noted as well.
    QObject::connect(window.get(), &MainWindow::programEnded, [this] { ended = true; });
    return window->startUp();
}

MainWindow &Fixture::start()
{
    if (!load())
        qFatal("startup ended the program");
    parts().geometry().setState(WindowGeometry::Normal);
    window->show();
    QApplication::setActiveWindow(window.get());
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("window not exposed");
    parts().views().active().setFocus();
    // Delivers the pending show and focus events before the test goes on.
    QCoreApplication::processEvents();
    return *window;
}

MainWindow &Fixture::startWith(const QByteArray &notes)
{
    writeSettings({});
    writeFile(".dat", notes);
    return start();
}

TextView &Fixture::view() const
{
    return parts().views().active();
}

void Fixture::type(const QString &keys)
{
    SendKeys::deliver(SendKeys::focusTarget(window.get()), SendKeys::parse(keys), true);
}
