#include "shell/statuspanelaccessible.h"

#include "shell/statuspanel.h"

#include "widgets/childitems.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

/// One field of the status line, as a screen reader reads it.
class StatusField : public ChildItemAccessible {
public:
    using ChildItemAccessible::ChildItemAccessible;

    QString text(QAccessible::Text t) const override;
    QRect rect() const override { return parent()->rect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
};

/// The status line as the window's status bar, its fields as children.
class StatusBarAccessible : public QAccessibleWidget {
public:
    explicit StatusBarAccessible(StatusPanel *panel)
        : QAccessibleWidget(panel, QAccessible::StatusBar)
    {
    }

    StatusPanel *panel() const { return static_cast<StatusPanel *>(widget()); }
    int childCount() const override { return int(panel()->fields().size()); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto *bar = const_cast<StatusBarAccessible *>(this);
        return m_fields.at(index, [bar](int i) { return new StatusField(bar, i); });
    }

    int indexOfChild(const QAccessibleInterface *child) const override { return m_fields.indexOf(child); }

    /// No name: a screen reader reads the bar's name and then every field,
    /// so a name holding the line would read each field twice.
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
    }

private:
    mutable ChildItems m_fields;
};

QString StatusField::text(QAccessible::Text t) const
{
    const QStringList &fields = static_cast<StatusBarAccessible *>(parent())->panel()->fields();
    return t == QAccessible::Name && index() < fields.size() ? fields.at(index()).trimmed() : QString();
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
    // Qt keeps a factory installed twice once.
    QAccessible::installFactory(createStatusBarAccessible);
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
