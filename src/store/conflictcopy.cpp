#include "store/conflictcopy.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace ConflictCopy {
namespace {

/// The mark an engine puts into a copy's name, whole: compiled once.
const QRegularExpression &marks()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\A(?:"
                       // Syncthing: date, time and the first seven characters of the device ID.
                       "\\.sync-conflict-\\d{8}-\\d{6}-[A-Z0-9]{7}"
                       // Nextcloud, with or without the user's name.
                       "| \\(conflicted copy (?:[^()/]{1,25} )?\\d{4}-\\d{2}-\\d{2} \\d{6}\\)"
                       "|_conflict-\\d{8}-\\d{6}"
                       // Dropbox, with or without the computer's name, and a number when
                       // there are several on one day.
                       "| \\((?:[^()/]+'s )?conflicted copy \\d{4}-\\d{2}-\\d{2}(?: \\(\\d+\\))?\\)"
                       ")\\z"));
    return pattern;
}

} // namespace

bool isCopyOf(const QString &fileName, const QString &original)
{
    // The engines put their mark between the name and its extension (the
    // part from the last dot on), or at the end of a name without one. A
    // plain comparison of the two ends first: most names in a folder fail it.
    const qsizetype dot = original.lastIndexOf(QLatin1Char('.'));
    const qsizetype stem = dot > 0 ? dot : original.size();
    const QStringView extension = QStringView(original).sliced(stem);
    if (fileName.size() <= original.size() || !fileName.startsWith(QStringView(original).first(stem))
        || !fileName.endsWith(extension))
        return false;
    const QStringView mark = QStringView(fileName).sliced(stem, fileName.size() - original.size());
    return marks().match(mark).hasMatch();
}

QStringList beside(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return {};
    const QFileInfo file(target);
    const QString name = file.fileName();
    // Names first; only a name that is a copy's is looked at on the disk.
    QStringList copies;
    QDirIterator entries(
        file.absolutePath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString found = entries.next();
        if (!isCopyOf(entries.fileName(), name))
            continue;
        const QFileInfo copy(found);
        if (copy.isFile() && !copy.isSymLink())
            copies << found;
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

} // namespace ConflictCopy
