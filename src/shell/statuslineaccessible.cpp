/*
 * Gives screen readers a view of the status line as a bar with one child per field, although on
 * screen it is a single label. The StatusLine constructor installs a factory through which Qt
 * builds the bar's interface; the bar makes its field interfaces when they are first asked for.
 * Fields hold only a position and look up their text in StatusLine's list at each read.
 * setFields() therefore replaces that list first and raises the change events afterwards.
 */
#include "shell/statusline.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <vector>

namespace {

class StatusLineAccessible;

/// One field of the status line, as a screen reader reads it.
class StatusField : public QAccessibleInterface {
public:
    StatusField(StatusLineAccessible *line, int index)
        : m_line(line)
        , m_index(index)
    {
    }

    bool isValid() const override { return true; }
    // No QObject stands behind a field, so Qt cannot find its interface by object; the bar
    // registers it and keeps the id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return {}; }

private:
    StatusLineAccessible *m_line;
    // Position in the line's field list, fixed for life; the text found there may change.
    int m_index;
};

/// The status line as the window's status bar, its fields as children.
class StatusLineAccessible : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(StatusLine *line)
        : QAccessibleWidget(line, QAccessible::StatusBar)
    {
    }

    ~StatusLineAccessible() override
    {
        // The fields point back to this bar, so their interfaces are deleted with it.
        for (QAccessible::Id id : m_fieldIds)
            QAccessible::deleteAccessibleInterface(id);
    }

    StatusLine *line() const { return static_cast<StatusLine *>(widget()); }
    int childCount() const override { return int(line()->fields().size()); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Fills the ids in order up to index, so that an id's place equals its field's position:
        // child(2) on an empty vector registers 0, 1 and 2. Later calls return the same
        // interfaces.
        while (int(m_fieldIds.size()) <= index) {
            auto *field = new StatusField(const_cast<StatusLineAccessible *>(this), int(m_fieldIds.size()));
            m_fieldIds.push_back(QAccessible::registerAccessibleInterface(field));
        }
        return QAccessible::accessibleInterface(m_fieldIds[index]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Searches only the fields already made; one that was never handed out cannot be asked
        // about.
        for (int i = 0; i < int(m_fieldIds.size()); ++i)
            if (QAccessible::accessibleInterface(m_fieldIds[i]) == child)
                return i;
        return -1;
    }

    QString text(QAccessible::Text t) const override
    {
        // The label's accessible name is a single blank, so the whole line is supplied here as the
        // name.
        return t == QAccessible::Name ? line()->text() : QAccessibleWidget::text(t);
    }

private:
    mutable std::vector<QAccessible::Id> m_fieldIds;
};

QWindow *StatusField::window() const
{
    return m_line->window();
}

QAccessibleInterface *StatusField::parent() const
{
    return m_line;
}

QString StatusField::text(QAccessible::Text t) const
{
    // The list may have become shorter since this field was made; a position past its end reads as
    // empty. Blanks that pad a field are trimmed off for reading.
    const QStringList &fields = m_line->line()->fields();
    return t == QAccessible::Name && m_index < fields.size() ? fields.at(m_index).trimmed() : QString();
}

QRect StatusField::rect() const
{
    // The fields are drawn as one text with no rectangles of their own, so each reports the whole
    // line's.
    return m_line->rect();
}

QAccessibleInterface *createStatusLineAccessible(const QString &className, QObject *object)
{
    // The name matches because Q_OBJECT gives the class its own meta-object. Null leaves other
    // classes to Qt's other factories.
    if (className == QLatin1String("StatusLine"))
        return new StatusLineAccessible(static_cast<StatusLine *>(object));
    return nullptr;
}

} // namespace

StatusLine::StatusLine(QWidget *parent)
    : QLabel(parent)
{
    // A function-local static, so the factory is installed at the first construction only.
    static const bool installed = [] {
        QAccessible::installFactory(createStatusLineAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    // With a name of its own the label does not announce its whole text on
    // every change; the fields announce themselves.
    setAccessibleName(QStringLiteral(" "));
}

void StatusLine::setFields(const QStringList &fields, const QString &gap)
{
    // Kept for the comparison below, since the next line overwrites the list.
    const QStringList before = m_fields;
    m_fields = fields;
    setText(fields.join(gap));
    // With no assistive technology active, no interfaces are built and the update ends here.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *line = QAccessible::queryAccessibleInterface(this);
    if (!line)
        return;
    for (int i = 0; i < fields.size(); ++i) {
        // Compared by position: from "A", "1:00" to "A", "1:01" only field 1 is announced. A field
        // beyond the old list counts as changed.
        if (i < before.size() && before.at(i) == fields.at(i))
            continue;
        if (QAccessibleInterface *field = line->child(i)) {
            QAccessibleEvent event(field, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}
