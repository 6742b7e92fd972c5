/*
 * Builds the list of earlier versions, lets the user compare each with the window's text, and puts
 * a chosen one into the window. Entry numbers tie the steps together: the dialog gets the entries
 * in the order of one reversed list, and the same number picks the version to compare or restore.
 * While the dialog is open m_busy holds back looks at the data file; a look that came meanwhile
 * runs after the restore.
 */
#include "shell/notes.h"

#include "editing/changewatcher.h"
#include "platform/commondialogs.h"
#include "platform/messages.h"
#include "values/colorvalue.h"
#include "widgets/textview.h"
#include "widgets/textviews.h"

#include <QLocale>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

constexpr qsizetype FirstLineShown = 60;

QString causeText(KeptBecause why)
{
    switch (why) {
    case KeptBecause::Save: return QStringLiteral("Save");
    case KeptBecause::Exit: return QStringLiteral("Exit");
    case KeptBecause::Clear: return QStringLiteral("Clear Scriblet");
    case KeptBecause::QuickExit: return QStringLiteral("Quick Exit");
    case KeptBecause::Outside: return QStringLiteral("another computer or program");
    case KeptBecause::UnsavedTyping: return QStringLiteral("typed before an end without saving");
    case KeptBecause::Restore: return QStringLiteral("Restore");
    case KeptBecause::Earlier: break;
    }
    // Reached by KeptBecause::Earlier; with no default case above, a compiler that checks switches
    // can point out a cause added later.
    return QStringLiteral("earlier text");
}

/// The first line with something on it, shortened; "(empty)" when none.
QString firstLineOf(const QString &start)
{
    QString lines = start;
    // A CR LF pair becomes two breaks; the empty line between them is skipped below.
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &line : lines.split(QLatin1Char('\n'))) {
        const QString shown = line.simplified();
        if (shown.isEmpty())
            continue;
        // A line of 60 characters is shown whole; one of 61 becomes its first 60 and an ellipsis.
        return shown.size() > FirstLineShown ? shown.left(FirstLineShown) + QChar(0x2026) : shown;
    }
    return QStringLiteral("(empty)");
}

} // namespace

QString Notes::earlierTextEntry(const Version &version) const
{
    const QLocale locale = QLocale::system();
    // One arg() call fills all four places at once, so a "%1" inside the user's own first line
    // stays as typed.
    return QStringLiteral("%1, %2\n%3, %4 bytes")
        .arg(locale.toString(version.kept.toLocalTime(), QLocale::ShortFormat), causeText(version.why),
            firstLineOf(m_file.versionStart(version)), locale.toString(version.size));
}

void Notes::showEarlierTexts()
{
    QList<Version> versions = m_file.versions().list();
    std::reverse(versions.begin(), versions.end());
    const TextView &view = m_views.active();
    EarlierTextsOffer offer;
    for (const Version &version : versions)
        offer.entries << earlierTextEntry(version);
    // Each text is read only once its entry is selected.
    offer.linesOf = [this, versions](int entry) {
        const std::optional<ComparedLines> lines = m_file.compareWithVersion(text(), versions[entry]);
        if (!lines)
            return ComparedLines{{ComparedLine::Same, QStringLiteral("(This earlier text is gone.)")}};
        return *lines;
    };
    offer.font = view.font();
    offer.foreColor = colorFromValue(view.foreColor());
    offer.backColor = colorFromValue(view.backColor());
    int restored = -1;
    {
        // The marks are against the window's text: no other version is
        // taken in while the dialog is open.
        const QScopedValueRollback busy(m_busy, true);
        restored = m_dialogs.showEarlierTexts(offer);
    }
    // A result outside the list, such as the initial -1, restores nothing.
    if (restored >= 0 && restored < versions.size())
        restoreEarlier(versions[restored]);
    lookIfWaiting();
}

void Notes::restoreEarlier(const Version &version)
{
    const std::optional<QString> earlier = m_file.versionText(version);
    if (!earlier) {
        m_messages.report(QStringLiteral("Cannot read the earlier text %1: it is gone.")
                              .arg(m_file.versions().pathOf(version)));
        return;
    }
    const QString replaced = text();
    if (*earlier == replaced)
        return;
    // What the window showed stays among the earlier texts, even when the
    // exit never saves; Undo still brings it back when it cannot.
    if (const Attempt kept = m_file.keepVersion(replaced, KeptBecause::Restore); !kept)
        m_messages.report(kept.why());
    // The undo history is not cleared here, unlike in showTakenIn(), so Undo can take the restore
    // back.
    m_views.active().replaceText(*earlier);
    m_file.state().restored();
}
