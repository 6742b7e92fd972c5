/*
 * Presents the status panel to assistive technology as a status bar whose children are its fields,
 * and announces the fields that change. install() registers a factory with Qt, which then creates
 * the bar's interface for a panel; the bar creates and registers its children on demand. Each
 * child reads its text from the panel's current list, so announceChanges() must be called after
 * the panel has stored the new fields, with the old ones passed in.
 */
#include "shell/statuspanelaccessible.h"

#include "shell/statuspanel.h"

#include "widgets/textitemaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <vector>

namespace {

class StatusBarAccessible;

/// One field of the status line, as a screen reader reads it.
class StatusField : public TextItemAccessible {
public:
    StatusField(StatusBarAccessible *bar, int index)
        : m_bar(bar)
        , m_index(index)
    {
    }

    bool isValid() const override { return true; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }

private:
    StatusBarAccessible *m_bar;
    // Also the place of this field's id in the bar's m_fieldIds; child() keeps the two equal.
    int m_index;
};

/// The status line as the window's status bar, its fields as children.
class StatusBarAccessible : public QAccessibleWidget {
public:
    explicit StatusBarAccessible(StatusPanel *panel)
        : QAccessibleWidget(panel, QAccessible::StatusBar)
    {
    }

    ~StatusBarAccessible() override
    {
        // Registered interfaces live until deleted by id, and these hold a pointer to the bar
        // being destroyed.
        for (QAccessible::Id id : m_fieldIds)
            QAccessible::deleteAccessibleInterface(id);
    }

    StatusPanel *panel() const { return static_cast<StatusPanel *>(widget()); }
    int childCount() const override { return int(panel()->fields().size()); }

    QAccessibleInterface *child(int index) const override
    {
        // Checked against the panel's present fields, not the ids: after the list shrinks, surplus
        // interfaces stay registered but are no longer handed out.
        if (index < 0 || index >= childCount())
            return nullptr;
        while (int(m_fieldIds.size()) <= index) {
            // child() is const, but a field's parent() has to return a non-const interface, hence
            // the cast.
            auto *field = new StatusField(const_cast<StatusBarAccessible *>(this), int(m_fieldIds.size()));
            m_fieldIds.push_back(QAccessible::registerAccessibleInterface(field));
        }
        return QAccessible::accessibleInterface(m_fieldIds[index]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < int(m_fieldIds.size()); ++i)
            if (QAccessible::accessibleInterface(m_fieldIds[i]) == child)
                return i;
        // -1 is Qt's answer for an interface that is not a child.
        return -1;
    }

    /// No name: a screen reader reads the bar's name and then every field,
    /// so a name holding the line would read each field twice.
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
    }

private:
    // Mutable because child() is const and adds to it at the first request. It only grows until
    // the bar is destroyed.
    mutable std::vector<QAccessible::Id> m_fieldIds;
};

QWindow *StatusField::window() const
{
    return m_bar->window();
}

QAccessibleInterface *StatusField::parent() const
{
    return m_bar;
}

QString StatusField::text(QAccessible::Text t) const
{
    const QStringList &fields = m_bar->panel()->fields();
    // The bounds check covers a field that a reader still holds after the panel's list became
    // shorter; it then has an empty name. Text kinds other than the name are empty too.
    return t == QAccessible::Name && m_index < fields.size() ? fields.at(m_index).trimmed() : QString();
}

QRect StatusField::rect() const
{
    // The panel has no separate area per field, so a field gives the rectangle of the whole bar.
    return m_bar->rect();
}

QAccessibleInterface *createStatusBarAccessible(const QString &className, QObject *object)
{
    // Compares the exact class name Qt passes in, so renaming StatusPanel means changing this
    // string as well.
    if (className == QLatin1String("StatusPanel"))
        return new StatusBarAccessible(static_cast<StatusPanel *>(object));
    return nullptr;
}

} // namespace

void StatusPanelAccessible::install()
{
    // Each panel's constructor calls install(); the static makes the calls after the first do
    // nothing.
    static const bool installed = [] {
        QAccessible::installFactory(createStatusBarAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void StatusPanelAccessible::announceChanges(StatusPanel &panel, const QStringList &before)
{
    // The panel is refreshed regularly, so the work is skipped while nothing listens.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(&panel);
    if (!bar)
        return;
    const QStringList &fields = panel.fields();
    for (int i = 0; i < fields.size(); ++i) {
        // With three old fields and four new ones, field 3 has no predecessor and is announced
        // even if the first three are equal.
        if (i < before.size() && before.at(i) == fields.at(i))
            continue;
        // child() creates the interface if no reader has asked for it yet, so a first change can
        // be announced too.
        if (QAccessibleInterface *field = bar->child(i)) {
            QAccessibleEvent event(field, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}
