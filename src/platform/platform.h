#pragma once

#include "dialogs/earliertextsoffer.h"
#include "dialogs/helppage.h"
#include "print/printsetupchoice.h"
#include "values/messagebox.h"

#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

/// A font as the font dialog offers and returns it.
struct FontChoice {
    QString name;
    float size = 0;
    bool bold = false;
    bool italic = false;

    // The property names of the other font holders, for copyFont().
    QString fontName() const { return name; }
    void setFontName(const QString &n) { name = n; }
    float fontSize() const { return size; }
    void setFontSize(float points) { size = points; }
    bool fontBold() const { return bold; }
    void setFontBold(bool b) { bold = b; }
    bool fontItalic() const { return italic; }
    void setFontItalic(bool i) { italic = i; }
};

/// Every operation the program asks of the desktop. The program uses
/// QtPlatform; tests use a scripted double that answers like a user.
class Platform {
public:
    virtual ~Platform() = default;

    /// The window that owns message boxes and dialogs (they open above it).
    virtual void setOwnerWindow(QWidget *window) = 0;

    /// What runs before anything that can hold up the window: every message
    /// box and dialog below, the About box and printing. The notes put the
    /// text typed so far on disk there.
    void setBeforeBlocking(std::function<void()> hook) { m_beforeBlocking = std::move(hook); }
    void beforeBlocking() const
    {
        if (m_beforeBlocking)
            m_beforeBlocking();
    }

    /// Shows text with the buttons and icon of type; returns the answer.
    virtual int messageBox(const QString &text, int type, const QString &title) = 0;
    /// Returns the entered text, or "" when cancelled.
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) = 0;
    virtual void beep() = 0;

    /// Types keys into the focused control ("+" Shift, "^" Ctrl, "%" Alt,
    /// braced key names). With wait it returns after they were processed.
    virtual void sendKeys(const QString &keys, bool wait) = 0;

    virtual QDateTime now() const = 0;
    /// The screen the program opens on, the primary monitor, in twips of the
    /// whole desktop: its rectangle, and its work area (the rectangle less
    /// the desktop's panels).
    virtual QRect monitorTwips() const = 0;
    virtual QRect workAreaTwips() const = 0;
    /// The work areas of every monitor there is now, in twips of the desktop.
    virtual QList<QRect> workAreasTwips() const = 0;
    QSize screenSizeTwips() const { return monitorTwips().size(); }
    virtual int twipsPerPixelX() const = 0;
    virtual int twipsPerPixelY() const = 0;
    /// Low byte major, high byte minor version (3.95 = 0x5F03).
    virtual quint32 osVersion() const = 0;
    /// Free resources as a whole percent.
    virtual int freeResourcesPercent() const = 0;

    /// True when another copy already runs on the notes in dataFilePath. A
    /// copy that is not told so holds the claim until it ends, however it ends.
    virtual bool anotherInstanceRunning(const QString &dataFilePath) = 0;
    /// After anotherInstanceRunning said true and the user was told: asks
    /// the copy that runs on those notes to bring its window back (restored,
    /// above, active), as the user's answer. Nothing of that copy's text or
    /// files changes.
    virtual void bringBackRunningCopy() = 0;
    /// In the copy that holds the notes: what a later start's request runs
    /// (comeBack restores the window); the platform then makes the window
    /// the active one with the later start's user time.
    virtual void whenAskedToComeBack(std::function<void()> comeBack) = 0;

    /// The help engine: show the contents of a help file, filled in; close its window.
    /// closedByReader runs when the reader closes the window (not on quitHelp).
    virtual void openHelp(const HelpPage &page, std::function<void()> closedByReader) = 0;
    virtual void quitHelp() = 0;

    /// Common dialogs; each returns false on cancel and then leaves its
    /// argument unchanged.
    virtual bool chooseFont(FontChoice &font) = 0;
    virtual bool chooseColor(int &color) = 0;
    /// Print Setup: printer, paper and orientation among what offer holds,
    /// opening on offer.current. Returns true when confirmed, with the
    /// user's choice in choice; on cancel choice is unchanged. Where the
    /// offer says why no dialog can open, that reason is shown in the
    /// dialog's place, as the system's own dialog would say it.
    bool printSetup(const PrintSetupOffer &offer, PrintSetupChoice &choice)
    {
        if (!offer.unavailable.isEmpty()) {
            messageBox(offer.unavailable + QLatin1Char('.'), MessageBox::Exclamation, PrintSetupTitle);
            return false;
        }
        return showPrintSetup(offer, choice);
    }

    /// The Earlier Texts dialog: the entry Restore was chosen for, or -1
    /// when it was closed.
    virtual int showEarlierTexts(const EarlierTextsOffer &offer) = 0;

    inline static const QString PrintSetupTitle = QStringLiteral("Print Setup");

protected:
    /// The Print Setup dialog itself; offer has at least one printer.
    virtual bool showPrintSetup(const PrintSetupOffer &offer, PrintSetupChoice &choice) = 0;

private:
    std::function<void()> m_beforeBlocking;
};
