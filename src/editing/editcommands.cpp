#include "editing/editcommands.h"

#include "editing/datestamp.h"

#include "accessibility/announcer.h"
#include "desktop/clipboard.h"
#include "platform/clock.h"
#include "platform/keysender.h"
#include "platform/messages.h"
#include "store/datafile.h"
#include "widgets/textview.h"
#include "widgets/textviews.h"

#include <QAction>
#include <QLocale>

namespace {
// Select All asks for one fixed length, not the text's: the view cuts it at
// the end of the text. It is past the 32000 characters at which typing is
// warned, so a text of any size the program keeps is selected whole; a
// longer one only up to this length.
constexpr int SelectAllLength = 33000;
} // namespace

EditCommands::EditCommands(TextViews &views, KeySender &keys, const Clock &clock, const Messages &messages,
    const EditActions &actions)
    : m_views(views)
    , m_keys(keys)
    , m_clock(clock)
    , m_messages(messages)
    , m_actions(actions)
{
}

void EditCommands::updateMenu()
{
    // A selection can be cut, copied and deleted.
    if (!m_views.active().selText().isEmpty()) {
        m_actions.cut.setEnabled(true);
        m_actions.copy.setEnabled(true);
        m_actions.del.setEnabled(true);
    }
    // A clipboard without text (a picture only) counts as empty.
    if (!Clipboard::text().isEmpty()) {
        m_actions.paste.setEnabled(true);
        m_actions.clearClipboard.setEnabled(true);
    }
}

void EditCommands::undo()
{
    // The view's own undo key, sent to the view that has the focus: the item
    // undoes what the key undoes, by the same path.
    m_keys.sendKeys(QStringLiteral("%{BACKSPACE}"), true);
}

void EditCommands::clearClipboard()
{
    Clipboard::clear();
    m_actions.clearClipboard.setEnabled(false);
    m_actions.paste.setEnabled(false);
}

void EditCommands::cut()
{
    m_keys.sendKeys(QStringLiteral("+{DEL}"), true);
    m_actions.paste.setEnabled(true);
    disableSelectionItems();
}

void EditCommands::copy()
{
    m_keys.sendKeys(QStringLiteral("^{INSERT}"), true);
    m_actions.paste.setEnabled(true);
    disableSelectionItems();
}

void EditCommands::paste()
{
    m_keys.sendKeys(QStringLiteral("+{INSERT}"), true);
    disableSelectionItems();
}

void EditCommands::pasteRefused()
{
    m_messages.show(
        QStringLiteral("The text on the clipboard is too long for Scriblet."), MessageBox::Exclamation);
}

void EditCommands::deleteSelection()
{
    m_keys.sendKeys(QStringLiteral("{DEL}"), true);
    disableSelectionItems();
    m_actions.paste.setEnabled(false);
}

void EditCommands::selectAll()
{
    TextView &view = m_views.active();
    view.setFocus();
    if (!m_allSelected) {
        // Everything: the view caps the length at the end of the text.
        view.setSelStart(0);
        view.setSelLength(SelectAllLength);
        m_allSelected = true;
    } else {
        // Nothing, and nothing left to cut, copy or delete.
        view.setSelLength(0);
        disableSelectionItems();
        m_allSelected = false;
    }
}

void EditCommands::date()
{
    const QString stamp = DateStamp::of(m_clock.now().date(), QLocale::system());
    // Typed through the key filter, so overwrite applies.
    m_keys.sendKeys(stamp, true);
    // A screen reader speaks no generated key: it is told the stamp.
    Announcer::announce(m_views.active().window(), stamp);
}

std::optional<QString> EditCommands::clear()
{
    const int answer = m_messages.show(QStringLiteral("Do you really want to clear your Scriblet file?"),
        MessageBox::YesNo | MessageBox::Question | MessageBox::DefaultButton2);
    if (answer == MessageBox::IdNo)
        return std::nullopt;
    // Only the active view; the change watcher marks the change. Within the
    // size limit it is an edit that Undo brings back. A text over the limit
    // is assigned away instead, so that the document gives its memory back
    // (the caller keeps the text as an earlier version either way).
    TextView &view = m_views.active();
    const QString removed = view.text();
    if (view.storedSize() <= DataFile::MaxBytes)
        view.clearAsEdit();
    else
        view.setText(QString());
    return removed;
}

void EditCommands::disableSelectionItems()
{
    m_actions.cut.setEnabled(false);
    m_actions.copy.setEnabled(false);
    m_actions.del.setEnabled(false);
}
