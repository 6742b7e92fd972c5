/*
 * Presents a widget of no size to screen readers as a link or heading. The constructor installs a
 * factory through which Qt creates the accessible interface, and that interface reads name and
 * state from the widget at each query. Pressing a link there emits followed().
 */
#include "widgets/helptarget.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class HelpTargetAccessible : public QAccessibleWidget {
public:
    explicit HelpTargetAccessible(HelpTarget *target)
        : QAccessibleWidget(
            target, target->kind() == HelpTarget::Kind::Link ? QAccessible::Link : QAccessible::Heading)
    {
    }

    HelpTarget *target() const { return static_cast<HelpTarget *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? target()->accessibleName() : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = target()->kind() == HelpTarget::Kind::Link;
        // The widget's policy is NoFocus, so the current mark stands in for keyboard focus.
        s.focused = target()->isCurrent();
        s.linked = target()->kind() == HelpTarget::Kind::Link;
        return s;
    }

    QStringList actionNames() const override
    {
        return target()->kind() == HelpTarget::Kind::Link ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction() && target()->kind() == HelpTarget::Kind::Link)
            emit target()->followed(target()->href());
    }
};

QAccessibleInterface *createHelpTargetAccessible(const QString &className, QObject *object)
{
    // The name match makes the cast valid; null leaves other classes to other factories.
    if (className == QLatin1String("HelpTarget"))
        return new HelpTargetAccessible(static_cast<HelpTarget *>(object));
    return nullptr;
}

} // namespace

HelpTarget::HelpTarget(Kind kind, const QString &name, int position, const QString &href, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_position(position)
    , m_href(href)
{
    // Qt keeps a factory installed twice once.
    QAccessible::installFactory(createHelpTargetAccessible);
    setAccessibleName(name);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
}

void HelpTarget::setCurrent(bool current)
{
    if (m_current == current)
        return;
    // Set before the events go out, because state() answers from it.
    m_current = current;
    QAccessible::State changed;
    // Names the flag that changed, not its new value, so it is true on losing the mark too.
    changed.focused = true;
    QAccessibleStateChangeEvent state(this, changed);
    QAccessible::updateAccessibility(&state);
    if (current) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}
