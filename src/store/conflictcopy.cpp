#include "store/conflictcopy.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace ConflictCopy {

bool isCopyOf(const QString &fileName, const QString &original)
{
    // The engines put their mark between the name and its extension (the
    // part from the last dot on), or at the end of a name without one.
    const qsizetype dot = original.lastIndexOf(QLatin1Char('.'));
    const bool hasExtension = dot > 0;
    const QString stem = QRegularExpression::escape(hasExtension ? original.left(dot) : original);
    const QString extension = hasExtension ? QRegularExpression::escape(original.mid(dot)) : QString();
    static const QString marks = QStringLiteral(
        // Syncthing: date, time and the first seven characters of the device ID.
        "\\.sync-conflict-\\d{8}-\\d{6}-[A-Z0-9]{7}"
        // Nextcloud, with or without the user's name.
        "| \\(conflicted copy (?:[^()/]{1,25} )?\\d{4}-\\d{2}-\\d{2} \\d{6}\\)"
        "|_conflict-\\d{8}-\\d{6}"
        // Dropbox, with or without the computer's name, and a number when
        // there are several on one day.
        "| \\((?:[^()/]+'s )?conflicted copy \\d{4}-\\d{2}-\\d{2}(?: \\(\\d+\\))?\\)");
    const QRegularExpression pattern(QStringLiteral("\\A") + stem + QStringLiteral("(?:") + marks
        + QStringLiteral(")") + extension + QStringLiteral("\\z"));
    return pattern.match(fileName).hasMatch();
}

QStringList beside(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return {};
    const QFileInfo file(target);
    QStringList copies;
    const QDir folder = file.absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name))
        if (isCopyOf(name, file.fileName()))
            copies << folder.filePath(name);
    return copies;
}

} // namespace ConflictCopy
