/*
 * Builds the window's menu bar from one table and connects each command to its handler.
 * createMenus makes an action for every row that names a field of MenuItems and stores the pointer
 * there, so that the other code can reach the item through the parts. A key is put on its action
 * for display and also on a shortcut of the window, which goes through runShortcut. A click and a
 * key both end in the action's triggered signal, which calls the row's handler. Handlers look the
 * parts up only when they run, so a part must exist by its first command.
 */
#include "shell/mainwindow.h"
#include "shell/mainwindowparts.h"

#include "shell/menuitemaccessible.h"

#include "appearance/fontsandcolors.h"
#include "appearance/help.h"
#include "appearance/wordwrap.h"
#include "editing/cursormode.h"
#include "editing/editcommands.h"
#include "printing/printjob.h"
#include "printing/printsetup.h"
#include "shell/notes.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <functional>

namespace {

/// One row of the menu tree. A row without a member is a separator.
struct Item {
    // Which field of MenuItems receives the new action; it lets a single loop fill them all.
    QAction *MenuItems::*member;
    const char *caption;
    // Empty for an item without a key: its action then shows none and no window shortcut is made.
    QKeySequence shortcut;
    // Only the state at creation; runShortcut, for one, has the Edit menu's items updated later.
    bool enabled;
    /// A handler of the window's own or a call into the part that owns the command.
    std::function<void(MainWindow &)> handler;
};

struct Menu {
    QMenu *MenuItems::*member;
    const char *caption;
    // The list does not own its rows. They live as long as the table in createMenus, so a Menu
    // copied out of that function would point at rows that are gone.
    std::initializer_list<Item> items;
};

using F = MainWindow;
constexpr bool Enabled = true, Disabled = false;
// Only the null member counts: the loop in createMenus leaves the row before it reads the caption
// or the handler.
const Item Separator{nullptr, "-", {}, Enabled, nullptr};

} // namespace

void MainWindow::createMenus()
{
    // Comes before the first action is made, so that no menu item can be asked for its accessible
    // interface before the factory is known.
    MenuItemAccessible::install();
    const Menu tree[] = {
        {&MenuItems::fileMenu, "&File",
            {
                {&MenuItems::clearAction, "&Clear Scriblet", {}, Enabled,
                    [](F &w) {
                        // Tests whether clear returned a value, not whether the text is empty: an
                        // empty optional means there is nothing to hand to the notes.
                        if (const std::optional<QString> removed = w.m_parts->editCommands().clear())
                            w.m_parts->notes().keepCleared(*removed);
                    }},
                {&MenuItems::earlierTextsAction, "Earlier &Texts...", {}, Enabled,
                    [](F &w) { w.m_parts->notes().showEarlierTexts(); }},
                Separator,
                {&MenuItems::saveAction, "Sa&ve", {}, Enabled, [](F &w) { w.m_parts->notes().save(); }},
                Separator,
                {&MenuItems::printAction, "&Print", QKeySequence(Qt::CTRL | Qt::Key_P), Enabled,
                    [](F &w) {
                        // Must return before the print job starts, because reaching a printer can
                        // block. The other two print commands keep the same order.
                        w.m_parts->notes().keepTypedNow();
                        w.m_parts->printJob().print();
                    }},
                {&MenuItems::printSelectedAction, "Print Se&lected", QKeySequence(Qt::CTRL | Qt::Key_L),
                    Enabled,
                    [](F &w) {
                        w.m_parts->notes().keepTypedNow();
                        w.m_parts->printJob().printSelected();
                    }},
                Separator,
                {&MenuItems::printSetupAction, "Print &Setup...", {}, Enabled,
                    [](F &w) {
                        // Finding the printer can wait on the print service.
                        w.m_parts->notes().keepTypedNow();
                        w.m_parts->printSetup().run();
                    }},
                Separator,
                {&MenuItems::exitAction, "E&xit && Save    ", QKeySequence(Qt::Key_F12), Enabled, &F::onExit},
            }},
        {&MenuItems::editMenu, "&Edit",
            {
                {&MenuItems::undoAction, "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), Disabled,
                    [](F &w) { w.m_parts->editCommands().undo(); }},
                Separator,
                {&MenuItems::clearClipboardAction, "Clear Clip&board", {}, Disabled,
                    [](F &w) { w.m_parts->editCommands().clearClipboard(); }},
                Separator,
                {&MenuItems::cutAction, "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), Disabled,
                    [](F &w) { w.m_parts->editCommands().cut(); }},
                {&MenuItems::copyAction, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), Disabled,
                    [](F &w) { w.m_parts->editCommands().copy(); }},
                {&MenuItems::pasteAction, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), Disabled,
                    [](F &w) { w.m_parts->editCommands().paste(); }},
                {&MenuItems::deleteAction, "De&lete", {}, Disabled,
                    [](F &w) { w.m_parts->editCommands().deleteSelection(); }},
                Separator,
                {&MenuItems::cursorModeAction, "Cursor &Mode", {}, Enabled,
                    [](F &w) { w.m_parts->cursorMode().toggle(); }},
                Separator,
                {&MenuItems::selectAllAction, "Select &All", {}, Enabled,
                    [](F &w) { w.m_parts->editCommands().selectAll(); }},
                {&MenuItems::dateAction, "&Date", QKeySequence(Qt::Key_F5), Enabled,
                    [](F &w) { w.m_parts->editCommands().date(); }},
            }},
        {&MenuItems::locateMenu, "&Locate",
            {
                {&MenuItems::findAction, "&Find...  ", QKeySequence(Qt::CTRL | Qt::Key_F), Enabled,
                    [](F &w) { w.m_parts->find().find(); }},
                {&MenuItems::findNextAction, "Find &Next", QKeySequence(Qt::Key_F3), Enabled,
                    [](F &w) { w.m_parts->find().findNext(); }},
            }},
        {&MenuItems::settingsMenu, "&Settings",
            {
                {&MenuItems::fontAction, "&Font...", {}, Enabled,
                    [](F &w) { w.m_parts->fontsAndColors().chooseFont(); }},
                Separator,
                {&MenuItems::backColorAction, "Font &Backcolor...  ", {}, Enabled,
                    [](F &w) { w.m_parts->fontsAndColors().chooseBackColor(); }},
                {&MenuItems::foreColorAction, "Font F&orecolor...", {}, Enabled,
                    [](F &w) { w.m_parts->fontsAndColors().chooseForeColor(); }},
                {&MenuItems::colorTipsAction, "&Color Tips", {}, Enabled,
                    [](F &w) { w.m_parts->fontsAndColors().showColorTips(); }},
                Separator,
                {&MenuItems::leftJustifyAction, "&Left Justify", {}, Enabled,
                    [](F &w) { w.m_parts->wordWrap().toggleLeftJustify(); }},
                {&MenuItems::wordWrapAction, "&Word Wrap", {}, Enabled,
                    [](F &w) { w.m_parts->wordWrap().toggleWordWrap(); }},
            }},
        {&MenuItems::helpMenu, "&Help",
            {
                {&MenuItems::helpContentsAction, "Help &Contents", QKeySequence(Qt::Key_F1), Enabled,
                    [](F &w) { w.m_parts->help().showContents(); }},
                Separator,
                {&MenuItems::aboutAction, "&About Scriblet...", {}, Enabled,
                    [](F &w) { w.m_parts->help().showAbout(); }},
                Separator,
                {&MenuItems::quickExitAction, "&Quick Exit", {}, Enabled, &F::onQuickExit},
            }},
    };

    for (const Menu &m : tree) {
        QMenu *menu = menuBar()->addMenu(QString::fromLatin1(m.caption));
        // The member access binds tighter than ".*", so this reads as menu().*(m.member) and
        // assigns the field the row names.
        m_parts->menu().*m.member = menu;
        for (const Item &item : m.items) {
            // Must come first: using a null member pointer further down would be undefined
            // behaviour.
            if (!item.member) {
                menu->addSeparator();
                continue;
            }
            QAction *action = menu->addAction(QString::fromLatin1(item.caption));
            action->setEnabled(item.enabled);
            // The item carries its key, so the menu shows it and a screen
            // reader reads it as the item's key binding. It acts only while
            // the open menu has the focus; otherwise the window dispatches it
            // (runShortcut).
            action->setShortcut(item.shortcut);
            // With the default window context the action and the QShortcut below would both claim
            // the key, and Qt would report it as ambiguous and run neither.
            action->setShortcutContext(Qt::WidgetShortcut);
            m_parts->menu().*item.member = action;
            // A checkable item's handler sets the mark itself: undo Qt's own toggle first.
            connect(action, &QAction::triggered, this, [this, action, handler = item.handler] {
                // Example: Word Wrap is off and is clicked. Qt turns the mark on before the
                // signal, this turns it off again, and the handler starts from the old state.
                // setChecked emits toggled, not triggered, so the handler does not run twice. The
                // test is made at each trigger because items become checkable only after the loop.
                if (action->isCheckable())
                    action->setChecked(!action->isChecked());
                // This is the connection's own copy of the handler, as the table is gone once
                // createMenus returns. Rows such as Quick Exit hold a member function, which
                // std::function calls on the window passed here.
                handler(*this);
            });
            if (!item.shortcut.isEmpty()) {
                // The window owns the shortcut. It stays enabled while its action is disabled, as
                // Ctrl+X is at first, so runShortcut has to decide whether the key acts.
                auto *key = new QShortcut(item.shortcut, this);
                connect(
                    key, &QShortcut::activated, this, [this, menu, action] { runShortcut(menu, action); });
            }
        }
    }
    // Possible only after the loop, which creates the actions; a table row has no field for this.
    m_parts->menu().leftJustifyAction->setCheckable(true);
    m_parts->menu().wordWrapAction->setCheckable(true);
}

// Runs a menu item for its key. The items of a closed Edit menu may still show an earlier state,
// so they are updated first: Copy starts disabled, and Ctrl+C works only once updateMenu has
// enabled it.
void MainWindow::runShortcut(QMenu *menu, QAction *item)
{
    // A menu updates its items before a shortcut of one of them is dispatched.
    if (menu == m_parts->menu().editMenu)
        m_parts->editCommands().updateMenu();
    // Read after the update above. Triggering the action instead of calling its handler gives a
    // key the same path as a click, including the reset of a check mark.
    if (item->isEnabled())
        item->trigger();
}
