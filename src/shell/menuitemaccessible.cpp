/*
 * Presents menu items to screen readers as objects of their own. The installed factory is asked by
 * Qt for the interface of an action, looks up the menu or menu bar that shows it, and wraps the
 * two in a MenuItem. That object copies nothing from the action, so its name, state, place and
 * keys are read afresh at each query. The free functions at the top turn captions and key
 * sequences into the strings it reports.
 */
#include "shell/menuitemaccessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

namespace {

/// The letter after the single "&" of a caption ("Sa&ve" -> "v"), or none.
QString accessKey(const QString &caption)
{
    // Stopping one short of the end keeps at(i + 1) in range and ignores a "&" that ends the
    // caption.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toLower();
        // Steps over the second "&" of a pair, which would otherwise be taken for a mark: "A&&&b"
        // skips the pair and gives "b".
        ++i;
    }
    return {};
}

/// A caption as it reads: its "&" marks gone, "&&" one "&", blanks trimmed.
QString plainCaption(QString caption)
{
    // Parks each "&&" as a control character, so that removing the single marks cannot take it:
    // "E&xit && Save  " becomes "Exit & Save".
    caption.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption.trimmed();
}

/// A key in the accelerator form screen readers parse: "<Control>p", "F5".
QString acceleratorName(const QKeySequence &sequence)
{
    if (sequence.isEmpty())
        return {};
    // Only the first key of a sequence of several is reported; the test above ensures there is
    // one.
    const QKeyCombination combination = sequence[0];
    QString name;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ControlModifier)
        name += QLatin1String("<Control>");
    if (modifiers & Qt::ShiftModifier)
        name += QLatin1String("<Shift>");
    if (modifiers & Qt::AltModifier)
        name += QLatin1String("<Alt>");
    const Qt::Key key = combination.key();
    const QString keyName = QKeySequence(key).toString(QKeySequence::PortableText);
    // Single characters become lower case while longer names stay: Ctrl+P gives "<Control>p", F12
    // gives "F12".
    return name + (keyName.size() == 1 ? keyName.toLower() : keyName);
}

/// The menu or menu bar that shows action.
QWidget *ownerOf(QAction *action)
{
    // An action may be associated with other objects too; the first menu or menu bar wins.
    for (QObject *object : action->associatedObjects()) {
        if (qobject_cast<QMenu *>(object) || qobject_cast<QMenuBar *>(object))
            return static_cast<QWidget *>(object);
    }
    return nullptr;
}

/// The keys from the menu bar to action: "<Alt>f:p"; none for an item of a
/// menu the menu bar does not lead to, or one without an access key.
QString pathFromMenuBar(QAction *action)
{
    QStringList keys;
    // Climbs from the item to the menu bar, adding each key in front. "&Print" gives "p", then its
    // menu's own action "&File" gives "<Alt>f", which joins to "<Alt>f:p".
    for (QAction *step = action; step;) {
        const QString key = accessKey(step->text());
        QWidget *owner = ownerOf(step);
        // One step without a key makes the whole path unusable, so nothing is returned instead of
        // a part of it.
        if (key.isEmpty() || !owner)
            return {};
        if (qobject_cast<QMenuBar *>(owner)) {
            keys.prepend(QLatin1String("<Alt>") + key);
            return keys.join(QLatin1Char(':'));
        }
        keys.prepend(key);
        // The cast holds because ownerOf returns only menus and menu bars, and the bar was handled
        // above.
        step = static_cast<QMenu *>(owner)->menuAction();
    }
    return {};
}

class MenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItem(QAction *action, QWidget *owner)
        : m_action(action)
        , m_owner(owner)
    {
    }

    // Turns false once Qt has destroyed the action or its owner. Most other methods use both
    // without a test, so this has to be asked first.
    bool isValid() const override { return m_action && m_owner; }
    QObject *object() const override { return m_action; }
    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Null without a submenu. The point and the submenu's rectangle are both in screen
        // coordinates.
        QAccessibleInterface *menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }
    int childCount() const override { return m_action->menu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        // A submenu is the only child an item can have, so every index but 0 gives null.
        return index == 0 && m_action->menu() ? QAccessible::queryAccessibleInterface(m_action->menu())
                                              : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && m_action->menu() && child->object() == m_action->menu() ? 0 : -1;
    }
    void setText(QAccessible::Text, const QString &) override { }
    QAccessible::Role role() const override
    {
        return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return plainCaption(m_action->text());
        if (t == QAccessible::Accelerator)
            return m_action->shortcut().toString(QKeySequence::NativeText);
        return {};
    }

    QRect rect() const override
    {
        QRect area;
        if (auto *bar = qobject_cast<QMenuBar *>(m_owner.data()))
            area = bar->actionGeometry(m_action);
        else if (auto *menu = qobject_cast<QMenu *>(m_owner.data()))
            area = menu->actionGeometry(m_action);
        // actionGeometry is relative to the menu or bar, while accessibility expects screen
        // coordinates.
        return area.translated(m_owner->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        // An item of a closed menu is invisible even if its action is not hidden.
        s.invisible = !m_owner->isVisible() || !m_action->isVisible();
        QAction *active = nullptr;
        if (auto *bar = qobject_cast<QMenuBar *>(m_owner.data()))
            active = bar->activeAction();
        else if (auto *menu = qobject_cast<QMenu *>(m_owner.data()))
            active = menu->activeAction();
        // The item is no widget and cannot hold the focus itself, so the owner's highlighted
        // action counts as focused.
        s.focused = active == m_action;
        s.focusable = !m_action->isSeparator();
        s.hotTracked = m_owner->style()->styleHint(QStyle::SH_Menu_MouseTracking);
        s.disabled = m_action->isSeparator() || !m_action->isEnabled();
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        s.hasPopup = m_action->menu() != nullptr;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast must come before the conversion to void*: the second base class lies at another
        // address than the object's start.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
        if (m_action->isSeparator())
            return {};
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }

    void doAction(const QString &name) override
    {
        if (!m_action->isEnabled())
            return;
        // Triggers the action as a click does, so the connected handler runs.
        if (name == pressAction()) {
            m_action->trigger();
        } else if (name == showMenuAction() && m_action->menu()) {
            // The same request closes an open submenu. Opening goes through the owner, which
            // thereby also highlights the item.
            if (m_action->menu()->isVisible())
                m_action->menu()->hide();
            else if (auto *bar = qobject_cast<QMenuBar *>(m_owner.data()))
                bar->setActiveAction(m_action);
            else if (auto *menu = qobject_cast<QMenu *>(m_owner.data()))
                menu->setActiveAction(m_action);
        }
    }

    /// Joined with ";" on the accessibility bus: access key; keys from the
    /// menu bar; shortcut.
    QStringList keyBindingsForAction(const QString &) const override
    {
        if (m_action->isSeparator())
            return {};
        // The three places are fixed, so a missing key stays as an empty string: "Sa&ve" in
        // "&File", without a shortcut, gives "v", "<Alt>f:v" and "".
        return {
            accessKey(m_action->text()), pathFromMenuBar(m_action), acceleratorName(m_action->shortcut())};
    }

private:
    // Guarded pointers, because Qt may delete the action or the menu while this object still
    // exists; isValid relies on them.
    QPointer<QAction> m_action;
    QPointer<QWidget> m_owner;
};

QAccessibleInterface *createMenuItemAccessible(const QString &className, QObject *object)
{
    // Null tells Qt that this factory does not serve the class, so that others can answer.
    if (className != QLatin1String("QAction"))
        return nullptr;
    auto *action = static_cast<QAction *>(object);
    QWidget *owner = ownerOf(action);
    // Qt takes ownership of the returned interface. An action shown in no menu gets none.
    return owner ? new MenuItem(action, owner) : nullptr;
}

} // namespace

void MenuItemAccessible::install()
{
    // Qt keeps a factory installed twice once.
    QAccessible::installFactory(createMenuItemAccessible);
}
