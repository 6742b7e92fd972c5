#pragma once

class QAction;
class QMenu;

/// The menu bar's menus and items, made from the menu table. The window
/// reads and checks items through them (the Edit menu's enabling pass, the
/// check marks of Left Justify and Word Wrap).
struct MenuItems {
    QMenu *fileMenu = nullptr, *editMenu = nullptr, *locateMenu = nullptr, *settingsMenu = nullptr,
          *helpMenu = nullptr;
    QAction *clearAction = nullptr, *earlierTextsAction = nullptr, *saveAction = nullptr,
            *printAction = nullptr, *printSelectedAction = nullptr, *printSetupAction = nullptr,
            *exitAction = nullptr;
    QAction *undoAction = nullptr, *clearClipboardAction = nullptr, *cutAction = nullptr,
            *copyAction = nullptr, *pasteAction = nullptr, *deleteAction = nullptr,
            *cursorModeAction = nullptr, *selectAllAction = nullptr, *dateAction = nullptr;
    QAction *findAction = nullptr, *findNextAction = nullptr;
    QAction *fontAction = nullptr, *backColorAction = nullptr, *foreColorAction = nullptr,
            *colorTipsAction = nullptr, *leftJustifyAction = nullptr, *wordWrapAction = nullptr;
    QAction *helpContentsAction = nullptr, *aboutAction = nullptr, *quickExitAction = nullptr;
};
