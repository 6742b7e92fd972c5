#include "editing/find.h"

#include "accessibility/announcer.h"
#include "platform/messageboxes.h"
#include "platform/messages.h"
#include "widgets/textview.h"
#include "widgets/textviews.h"

namespace {

QString findPrompt()
{
    return QStringLiteral("Enter target text:") + QString(9, QLatin1Char('\r'))
        + QStringLiteral("(Search is not case-sensitive)");
}

} // namespace

Find::Find(TextViews &views, MessageBoxes &boxes, const Messages &messages)
    : m_views(views)
    , m_boxes(boxes)
    , m_messages(messages)
{
}

void Find::find()
{
    TextView &view = m_views.active();
    // Find asks for the target, offering the last one; Find Next searches for
    // the entry it already has.
    if (!m_findingNext)
        m_entry = m_boxes.inputBox(findPrompt(), QStringLiteral("     Find Text"), m_target);
    // Cancelled or left empty: the target stays as the next default.
    if (m_entry.isEmpty())
        return;
    m_target = m_entry;
    // Case folding is one character for one, so a match is exactly as long
    // as the target and the positions stay those of the text.
    const int p = int(view.text().indexOf(m_target, view.selStart() + view.selLength(), Qt::CaseInsensitive));
    // Found: the occurrence is selected.
    if (p >= 0) {
        view.setSelStart(p);
        view.setSelLength(int(m_target.size()));
        return;
    }
    // Not found: the caret goes to the start, the search ends and says so.
    view.setSelLength(0);
    view.setSelStart(0);
    m_messages.show(QStringLiteral("Text search completed."), MessageBox::OkOnly);
    m_entry.clear();
    m_target.clear();
    view.setFocus();
}

void Find::findNext()
{
    // A search that has ended has nothing to search for again: nothing
    // happens, and a screen reader is told so.
    if (m_entry.isEmpty()) {
        Announcer::announce(m_views.active().window(), QStringLiteral("Nothing to find again"));
        return;
    }
    m_findingNext = true;
    find();
    m_findingNext = false;
}
