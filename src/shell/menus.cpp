#include "shell/frmscriblet.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

/// One row of the menu tree. A row without a member is a separator.
struct Item {
    QAction *frmScriblet::*member;
    const char *caption;
    QKeySequence shortcut;
    bool enabled;
    void (frmScriblet::*handler)();
};

struct Menu {
    QMenu *frmScriblet::*member;
    const char *caption;
    std::initializer_list<Item> items;
};

using F = frmScriblet;
constexpr bool Enabled = true, Disabled = false;
const Item Separator{nullptr, "-", {}, Enabled, nullptr};

} // namespace

void frmScriblet::createMenus()
{
    const Menu tree[] = {
        {&F::mnuFile, "&File",
            {
                {&F::mnuClear, "&Clear Scriblet", {}, Enabled, &F::mnuClear_Click},
                Separator,
                {&F::mnuSave, "Sa&ve", {}, Enabled, &F::mnuSave_Click},
                Separator,
                {&F::mnuPrint, "&Print", QKeySequence(Qt::CTRL | Qt::Key_P), Enabled, &F::mnuPrint_Click},
                {&F::mnuPrintSelected, "Print Se&lected", QKeySequence(Qt::CTRL | Qt::Key_L), Enabled,
                    &F::mnuPrintSelected_Click},
                Separator,
                {&F::mnuPrntSetup, "Print &Setup...", {}, Enabled, &F::mnuPrntSetup_Click},
                Separator,
                {&F::mnuExit, "E&xit && Save    ", QKeySequence(Qt::Key_F12), Enabled, &F::mnuExit_Click},
            }},
        {&F::mnuEdit, "&Edit",
            {
                {&F::mnuUndo, "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), Disabled, &F::mnuUndo_Click},
                Separator,
                {&F::mnuClearClip, "Clear Clip&board", {}, Disabled, &F::mnuClearClip_Click},
                Separator,
                {&F::mnuCut, "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), Disabled, &F::mnuCut_Click},
                {&F::mnuCopy, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), Disabled, &F::mnuCopy_Click},
                {&F::mnuPaste, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), Disabled, &F::mnuPaste_Click},
                {&F::mnuDelete, "De&lete", {}, Disabled, &F::mnuDelete_Click},
                Separator,
                {&F::mnuCursorToggle, "Cursor &Mode", {}, Enabled, &F::mnuCursorToggle_Click},
                Separator,
                {&F::mnuSelectAll, "Select &All", {}, Enabled, &F::mnuSelectAll_Click},
                {&F::mnuDate, "&Date", QKeySequence(Qt::Key_F5), Enabled, &F::mnuDate_Click},
            }},
        {&F::mnuLocate, "&Locate",
            {
                {&F::mnuFindText, "&Find...  ", QKeySequence(Qt::CTRL | Qt::Key_F), Enabled,
                    &F::mnuFindText_Click},
                {&F::mnuFindNext, "Find &Next", QKeySequence(Qt::Key_F3), Enabled, &F::mnuFindNext_Click},
            }},
        {&F::mnuOptions, "&Settings",
            {
                {&F::mnuFont, "&Font...", {}, Enabled, &F::mnuFont_Click},
                Separator,
                {&F::mnuBackground, "Font &Backcolor...  ", {}, Enabled, &F::mnuBackground_Click},
                {&F::mnuForeground, "Font F&orecolor...", {}, Enabled, &F::mnuForeground_Click},
                {&F::mnuColorTips, "&Color Tips", {}, Enabled, &F::mnuColorTips_Click},
                Separator,
                {&F::mnuLeftJustify, "&Left Justify", {}, Enabled, &F::mnuLeftJustify_Click},
                {&F::mnuWordWrap, "&Word Wrap", {}, Enabled, &F::mnuWordWrap_Click},
            }},
        {&F::mnuHelp, "&Help",
            {
                {&F::mnuContents, "Help &Contents", QKeySequence(Qt::Key_F1), Enabled, &F::mnuContents_Click},
                Separator,
                {&F::mnuAbout, "&About Scriblet...", {}, Enabled, &F::mnuAbout_Click},
                Separator,
                {&F::mnuExitNoSave, "&Quick Exit", {}, Enabled, &F::mnuExitNoSave_Click},
            }},
    };

    for (const Menu &m : tree) {
        QMenu *menu = menuBar()->addMenu(QString::fromLatin1(m.caption));
        this->*m.member = menu;
        for (const Item &item : m.items) {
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
            action->setShortcutContext(Qt::WidgetShortcut);
            this->*item.member = action;
            // A checkable item's handler sets the mark itself: undo Qt's own toggle first.
            connect(action, &QAction::triggered, this, [this, action, handler = item.handler] {
                if (action->isCheckable())
                    action->setChecked(!action->isChecked());
                (this->*handler)();
            });
            if (!item.shortcut.isEmpty()) {
                auto *key = new QShortcut(item.shortcut, this);
                connect(
                    key, &QShortcut::activated, this, [this, menu, action] { runShortcut(menu, action); });
            }
        }
    }
    mnuLeftJustify->setCheckable(true);
    mnuWordWrap->setCheckable(true);
}

void frmScriblet::runShortcut(QMenu *menu, QAction *item)
{
    // A menu updates its items before a shortcut of one of them is dispatched.
    if (menu == mnuEdit)
        mnuEdit_Click();
    if (item->isEnabled())
        item->trigger();
}
