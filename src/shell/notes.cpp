#include "shell/notes.h"

#include "editing/changewatcher.h"
#include "platform/linebreak.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "platform/textview.h"
#include "platform/textviews.h"

#include <QFileInfo>

Notes::Notes(Platform &platform, const Messages &messages, TextViews &views, ChangeWatcher &changes)
    : m_platform(platform)
    , m_messages(messages)
    , m_views(views)
    , m_changes(changes)
    , m_file(platform)
{
}

void Notes::setLocation(const QString &directory, const QString &name, const NotesFolders &folders)
{
    m_file.setLocation(directory, name, folders);
}

QString Notes::text() const
{
    return m_views.active().text();
}

bool Notes::load()
{
    try {
        const NotesFile::Load found = m_file.load();
        if (found == NotesFile::Load::None)
            return true;
        m_changes.markChanged();
        if (found == NotesFile::Load::TooLong) {
            m_messages.show(QStringLiteral("The Scriblet data file exceeds 32K in length.") + LineBreak
                    + QStringLiteral("Reduce file size before restarting."),
                MessageBox::Exclamation);
            return false;
        }
        for (TextView *view : m_views)
            view->setLineSizer(m_file.lineSizer());
        m_views.active().setText(m_file.text());
    } catch (const PlatformError &e) {
        // The active view keeps the welcome text, which must never replace
        // notes that could not be read.
        m_file.markUnreadable();
        m_changes.markSaved();
        m_messages.report(e.description());
    }
    return true;
}

void Notes::showKeptTextNotices()
{
    for (const QString &notice : m_file.takeNotices())
        m_messages.show(notice, MessageBox::Exclamation);
}

bool Notes::write()
{
    m_file.checkWritable();
    if (m_file.changedOutside() && !keepOutsideVersion())
        return false;
    writeNow();
    return true;
}

void Notes::writeNow()
{
    m_file.write(text());
    m_changes.markSaved();
}

bool Notes::keepOutsideVersion()
{
    const QString copy = m_file.outsideCopyPath();
    const int answer = m_messages.show(
        QStringLiteral("The Scriblet data file was changed by another program since Scriblet last read or "
                       "saved it.")
            + LineBreak + QStringLiteral("Save this text over it, and keep the other version as ")
            + QFileInfo(copy).fileName() + QStringLiteral("?") + LineBreak
            + QStringLiteral("No leaves the file as it is and the text in the window."),
        MessageBox::YesNo + MessageBox::Question);
    if (answer != MessageBox::IdYes)
        return false;
    m_file.keepOutsideVersion(copy);
    return true;
}

void Notes::save()
{
    m_messages.reportAndContinue([&] { write(); });
}

bool Notes::saveAnswered()
{
    if (!m_changes.isChanged())
        return true;
    // An unchanged text is older than the version another program wrote.
    if (!m_file.differsFromDisk(text()) && !m_file.unreadable() && m_file.changedOutside())
        return true;
    try {
        return write();
    } catch (const PlatformError &e) {
        m_messages.report(e.description());
        return false;
    }
}

void Notes::saveUnattended()
{
    if (m_changes.isChanged() && m_file.saveUnattended(text()))
        m_changes.markSaved();
}

void Notes::writeBackup()
{
    // Silent, and the text stays marked changed: the exit must still write the data file.
    if (!m_changes.isChanged())
        return;
    ignoreErrors([&] { m_file.writeBackup(text()); });
}
