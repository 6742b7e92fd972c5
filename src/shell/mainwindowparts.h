#pragma once

#include <QString>

class ChangeWatcher;
class CursorMode;
class EditCommands;
class Find;
class FontsAndColors;
class Help;
class Messages;
class MinuteTimer;
class Notes;
struct Platform;
class LinesPerPage;
class PrintJob;
class PrintSetup;
class QWidget;
class Settings;
class StatusPanel;
class TextViews;
class WindowGeometry;
class WindowMenu;
class WordWrap;
struct MenuItems;

/// What the main window is made of, as tests reach it: each part the window
/// creates and hands what it needs.
struct MainWindowParts {
    const Platform &platform;
    const Messages &messages;
    const MenuItems &menu;
    TextViews &views;
    /// The inner area the controls are laid out in.
    QWidget &clientArea;
    StatusPanel &statusPanel;
    WindowGeometry &geometry;
    MinuteTimer &minuteTimer;
    WindowMenu &windowMenu;
    const Settings &settings;
    Notes &notes;
    Find &find;
    CursorMode &cursorMode;
    EditCommands &editCommands;
    ChangeWatcher &changes;
    LinesPerPage &linesPerPage;
    PrintJob &printJob;
    PrintSetup &printSetup;
    FontsAndColors &fontsAndColors;
    WordWrap &wordWrap;
    Help &help;
    QString helpFilePath;
};
