/*
 * Builds the menu bar from a single table and leads clicks and shortcut keys to the same handlers.
 * createMenus() turns each row into a QAction, stores it in the window's member named by the row
 * and connects its triggered signal to the row's handler. A row with a key also gets a QShortcut
 * on the window, which goes through runShortcut() and triggers that same action. A new command
 * therefore needs a member and a row, not separate wiring for its key.
 */
#include "shell/mainwindow.h"

#include "appearance/fontsandcolours.h"
#include "appearance/help.h"
#include "appearance/wordwrap.h"
#include "printing/printjob.h"
#include "printing/printsetup.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <functional>

namespace {

/// One row of the menu tree. A row without a member is a separator.
struct Item {
    // Points to a member of the window, not to an action: the action does not exist until
    // createMenus() makes it and stores it through this.
    QAction *MainWindow::*member;
    const char *caption;
    QKeySequence shortcut;
    bool enabled;
    /// A handler of the window's own or a call into the part that owns the command.
    std::function<void(MainWindow &)> handler;
};

// One menu with its rows in display order. The initializer_list does not own its rows; they live
// as long as the table it is initialized in, so a Menu must not be copied out to outlast that
// table.
struct Menu {
    QMenu *MainWindow::*member;
    const char *caption;
    std::initializer_list<Item> items;
};

using F = MainWindow;
constexpr bool Enabled = true, Disabled = false;
// The null member is what marks the row. The loop in createMenus() moves on before it reads the
// other fields, so the caption "-" is never shown.
const Item Separator{nullptr, "-", {}, Enabled, nullptr};

} // namespace

// Must run before anything uses the menu and action members, since it is what fills them. The menu
// bar owns the menus and each menu its actions, so the members are plain references that need no
// deleting.
void MainWindow::createMenus()
{
    // In captions "&" marks the access key and "&&" is a literal "&". Most Edit items start
    // disabled because they depend on the state of the text or clipboard; runShortcut() has them
    // updated before it looks. Handlers are either members of the window or lambdas, and
    // std::function calls both with the window as argument.
    const Menu tree[] = {
        {&F::fileMenu, "&File",
            {
                {&F::clearAction, "&Clear Scriblet", {}, Enabled, [](F &w) { w.m_editCommands->clear(); }},
                Separator,
                {&F::saveAction, "Sa&ve", {}, Enabled, &F::onSave},
                Separator,
                {&F::printAction, "&Print", QKeySequence(Qt::CTRL | Qt::Key_P), Enabled,
                    [](F &w) { w.printJob().print(); }},
                {&F::printSelectedAction, "Print Se&lected", QKeySequence(Qt::CTRL | Qt::Key_L), Enabled,
                    [](F &w) { w.printJob().printSelected(); }},
                Separator,
                {&F::printSetupAction, "Print &Setup...", {}, Enabled, [](F &w) { w.printSetup().run(); }},
                Separator,
                {&F::exitAction, "E&xit && Save    ", QKeySequence(Qt::Key_F12), Enabled, &F::onExit},
            }},
        {&F::editMenu, "&Edit",
            {
                {&F::undoAction, "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), Disabled,
                    [](F &w) { w.m_editCommands->undo(); }},
                Separator,
                {&F::clearClipboardAction, "Clear Clip&board", {}, Disabled,
                    [](F &w) { w.m_editCommands->clearClipboard(); }},
                Separator,
                {&F::cutAction, "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), Disabled,
                    [](F &w) { w.m_editCommands->cut(); }},
                {&F::copyAction, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), Disabled,
                    [](F &w) { w.m_editCommands->copy(); }},
                {&F::pasteAction, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), Disabled,
                    [](F &w) { w.m_editCommands->paste(); }},
                {&F::deleteAction, "De&lete", {}, Disabled,
                    [](F &w) { w.m_editCommands->deleteSelection(); }},
                Separator,
                {&F::cursorModeAction, "Cursor &Mode", {}, Enabled, [](F &w) { w.m_cursorMode->toggle(); }},
                Separator,
                {&F::selectAllAction, "Select &All", {}, Enabled,
                    [](F &w) { w.m_editCommands->selectAll(); }},
                {&F::dateAction, "&Date", QKeySequence(Qt::Key_F5), Enabled,
                    [](F &w) { w.m_editCommands->date(); }},
            }},
        {&F::locateMenu, "&Locate",
            {
                {&F::findAction, "&Find...  ", QKeySequence(Qt::CTRL | Qt::Key_F), Enabled,
                    [](F &w) { w.m_find.find(); }},
                {&F::findNextAction, "Find &Next", QKeySequence(Qt::Key_F3), Enabled,
                    [](F &w) { w.m_find.findNext(); }},
            }},
        {&F::settingsMenu, "&Settings",
            {
                {&F::fontAction, "&Font...", {}, Enabled, [](F &w) { w.fontsAndColours().chooseFont(); }},
                Separator,
                {&F::backColorAction, "Font &Backcolor...  ", {}, Enabled,
                    [](F &w) { w.fontsAndColours().chooseBackColor(); }},
                {&F::foreColorAction, "Font F&orecolor...", {}, Enabled,
                    [](F &w) { w.fontsAndColours().chooseForeColor(); }},
                {&F::colorTipsAction, "&Color Tips", {}, Enabled,
                    [](F &w) { w.fontsAndColours().showColorTips(); }},
                Separator,
                {&F::leftJustifyAction, "&Left Justify", {}, Enabled,
                    [](F &w) { w.wordWrap().toggleLeftJustify(); }},
                {&F::wordWrapAction, "&Word Wrap", {}, Enabled, [](F &w) { w.wordWrap().toggleWordWrap(); }},
            }},
        {&F::helpMenu, "&Help",
            {
                {&F::helpContentsAction, "Help &Contents", QKeySequence(Qt::Key_F1), Enabled,
                    [](F &w) { w.help().showContents(); }},
                Separator,
                {&F::aboutAction, "&About Scriblet...", {}, Enabled, [](F &w) { w.help().showAbout(); }},
                Separator,
                {&F::quickExitAction, "&Quick Exit", {}, Enabled, &F::onQuickExit},
            }},
    };

    for (const Menu &m : tree) {
        QMenu *menu = menuBar()->addMenu(QString::fromLatin1(m.caption));
        this->*m.member = menu;
        for (const Item &item : m.items) {
            // Tested before anything is stored, as writing through a null member pointer would be
            // undefined.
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
            // With the default window context, this action and the QShortcut made below would both
            // claim the key. Qt treats that as ambiguous and activates neither, so Ctrl+P would
            // stop printing.
            action->setShortcutContext(Qt::WidgetShortcut);
            this->*item.member = action;
            // A checkable item's handler sets the mark itself: undo Qt's own toggle first.
            connect(action, &QAction::triggered, this, [this, action, handler = item.handler] {
                // Read at click time, because the two checkable items are only made so after the
                // loop. If Word Wrap is off, a click makes Qt check it, this unchecks it, and the
                // handler starts from the true state. setChecked() does not emit triggered, so
                // there is no recursion.
                if (action->isCheckable())
                    action->setChecked(!action->isChecked());
                // This is the lambda's own copy of the handler. The table is local to
                // createMenus() and is gone by the time an item is chosen.
                handler(*this);
            });
            if (!item.shortcut.isEmpty()) {
                // Parented to the window, which deletes it and in which the key works without the
                // menu being open. Rows with an empty sequence get none and are reached through
                // the menu alone.
                auto *key = new QShortcut(item.shortcut, this);
                connect(
                    key, &QShortcut::activated, this, [this, menu, action] { runShortcut(menu, action); });
            }
        }
    }
    // Has to follow the loop, which sets both members. From here on Qt flips the mark on each
    // trigger, which the connected lambda reverses.
    leftJustifyAction->setCheckable(true);
    wordWrapAction->setCheckable(true);
}

// Runs the item whose key was pressed, with menu being the one that holds it. The update must
// precede the enabled check: Cut starts disabled, so Ctrl+X pressed before the Edit menu was ever
// opened would otherwise be judged by that initial state.
void MainWindow::runShortcut(QMenu *menu, QAction *item)
{
    // A menu updates its items before a shortcut of one of them is dispatched.
    if (menu == editMenu)
        m_editCommands->updateMenu();
    // The key of a disabled item does nothing. trigger() takes the same route as a click,
    // including the check mark handling in createMenus().
    if (item->isEnabled())
        item->trigger();
}
