/*
 * Keeps the base, the record of the data file and the changed flag in step, so that each event
 * sets together all that it affects.
 */
#include "store/notesstate.h"

void NotesState::startedAfter(std::optional<QString> lastRunBase)
{
    m_lastRunBase = std::move(lastRunBase);
}

void NotesState::loading(const QString &path)
{
    m_disk.record(path);
}

void NotesState::loaded(const QString &text)
{
    m_base = text;
    // An empty optional equals no text, so a first start gives false. startedAfter() must have run
    // before this.
    m_baseIsOwn = m_lastRunBase == text;
    m_changed = true;
}

void NotesState::unreadable()
{
    m_changed = false;
}

void NotesState::edited()
{
    m_changed = true;
}

void NotesState::unchanged()
{
    m_changed = false;
}

void NotesState::saved(const QString &text, const QString &path)
{
    m_base = text;
    m_baseIsOwn = true;
    m_lastWritten = text;
    m_disk.record(path);
    m_changed = false;
}

void NotesState::keptElsewhere()
{
    m_changed = false;
}

void NotesState::lookedAt(const QByteArray &bytes)
{
    m_looked = bytes;
}

void NotesState::tookIn(const QString &text, const QByteArray &bytes)
{
    grewFrom(text, bytes);
    m_changed = false;
}

void NotesState::mergedIn(const QString &text, const QByteArray &bytes)
{
    grewFrom(text, bytes);
    m_changed = true;
}

void NotesState::grewFrom(const QString &text, const QByteArray &bytes)
{
    m_base = text;
    m_baseIsOwn = true;
    // The bytes that were read are recorded, not the file at its path, which may have changed
    // again since.
    m_disk.recordBytes(bytes);
}

void NotesState::restored()
{
    m_changed = true;
}
