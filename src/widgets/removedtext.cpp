#include "widgets/removedtext.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

QAccessible::UpdateHandler previousHandler = nullptr;
QList<RemovedText *> trackers; ///< every tracker alive, told when a screen reader comes or goes

/// The text a report of a change at position says was removed, when the
/// tracker still holds the text before the change.
QString removedAt(QObject *object, int position, qsizetype length)
{
    auto *editor = qobject_cast<QPlainTextEdit *>(object);
    const RemovedText *tracker = editor ? editor->findChild<RemovedText *>() : nullptr;
    if (!tracker || !tracker->hasCopy())
        return {};
    return tracker->before().mid(position, length);
}

/// Passes event on to where Qt would have sent it.
void forward(QAccessibleEvent *event)
{
    if (previousHandler) {
        previousHandler(event);
        return;
    }
    const QAccessible::UpdateHandler mine = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(mine);
}

void correctRemovedText(QAccessibleEvent *event)
{
    const int position = event->type() == QAccessible::TextUpdated
        ? static_cast<QAccessibleTextUpdateEvent *>(event)->changePosition()
        : event->type() == QAccessible::TextRemoved
        ? static_cast<QAccessibleTextRemoveEvent *>(event)->changePosition()
        : -1;
    if (position < 0) {
        forward(event);
        return;
    }
    if (event->type() == QAccessible::TextUpdated) {
        auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        const QString removed = removedAt(event->object(), position, update->textRemoved().size());
        if (removed.size() == update->textRemoved().size()) {
            QAccessibleTextUpdateEvent real(event->object(), position, removed, update->textInserted());
            forward(&real);
            return;
        }
    } else {
        auto *remove = static_cast<QAccessibleTextRemoveEvent *>(event);
        const QString removed = removedAt(event->object(), position, remove->textRemoved().size());
        if (removed.size() == remove->textRemoved().size()) {
            QAccessibleTextRemoveEvent real(event->object(), position, removed);
            forward(&real);
            return;
        }
    }
    forward(event);
}

} // namespace

/// Tells every tracker when a screen reader starts or stops listening.
class RemovedText::Activation : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        for (RemovedText *tracker : std::as_const(trackers))
            tracker->follow(active);
    }
};

RemovedText::RemovedText(QPlainTextEdit *editor)
    : QObject(editor)
    , m_editor(editor)
{
    trackers.append(this);
    follow(QAccessible::isActive());
    // Connected after the editor's own reporting, so the copy is still the
    // text before the change when the report goes out.
    connect(editor->document(), &QTextDocument::contentsChange, this, &RemovedText::onContentsChange);
}

RemovedText::~RemovedText()
{
    trackers.removeOne(this);
}

void RemovedText::follow(bool listening)
{
    // Without a screen reader nothing is reported, and no copy is kept: the
    // loaded notes cost no second copy at start.
    m_hasCopy = listening;
    m_text = listening ? m_editor->document()->toRawText() : QString();
}

void RemovedText::track(QPlainTextEdit *editor)
{
    installHandler();
    new RemovedText(editor);
}

void RemovedText::installHandler()
{
    static const bool installed = [] {
        previousHandler = QAccessible::installUpdateHandler(correctRemovedText);
        static Activation activation;
        QAccessible::installActivationObserver(&activation);
        return true;
    }();
    Q_UNUSED(installed);
}

void RemovedText::onContentsChange(int position, int removed, int added)
{
    if (!m_hasCopy)
        return;
    const QTextDocument *document = m_editor->document();
    // A large change (a loaded or pasted text) is copied whole at once.
    constexpr int WholeCopyFrom = 256;
    if (added >= WholeCopyFrom) {
        m_text = document->toRawText();
        return;
    }
    // One character of the copy for each position of the document (a block
    // break is one), so the copy follows with a replace.
    QString inserted;
    inserted.reserve(added);
    for (int i = 0; i < added; ++i)
        inserted += document->characterAt(position + i);
    m_text.replace(position, removed, inserted);
    // A whole-document change counts the closing block break: start afresh.
    if (m_text.size() != document->characterCount() - 1)
        m_text = document->toRawText();
}
