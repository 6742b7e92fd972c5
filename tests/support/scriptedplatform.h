#pragma once

#include "platform/platform.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

/// The platform as a test scripts it: records every message, answers with
/// the scripted answers (or the default button), and types keys into the
/// real widgets.
class ScriptedPlatform : public Platform {
public:
    struct Message {
        QString text;
        int type;
        QString title;
    };
    struct Input {
        QString prompt, title, defaultText;
    };

    // What the user will answer, in order; without one, the default button.
    QList<int> msgBoxAnswers;
    QStringList inputAnswers; ///< "" is cancel
    QList<std::optional<FontChoice>> fontAnswers; ///< nullopt is cancel
    QList<std::optional<int>> colorAnswers;
    /// Called when a message box opens, before it is answered.
    std::function<void(const Message &)> onMessage;

    // What the program did.
    QList<Message> messages;
    QList<Input> inputs;
    QStringList sentKeys;
    int beeps = 0;
    QStringList helpShown;
    int helpQuits = 0;
    bool helpOpen = false;
    /// What runs when the reader closes the help (the test plays the reader).
    std::function<void()> helpClosedByReader;
    QList<FontChoice> fontDialogs; ///< the start values of each font dialog
    QList<int> colorDialogs; ///< the start color of each color dialog
    int printSetups = 0;
    QList<PrintSetupOffer> printSetupOffers; ///< what each Print Setup dialog offered
    /// Plays the user in Print Setup: may change the choice; returns
    /// whether OK was chosen. Without it the dialog is cancelled.
    std::function<bool(PrintSetupChoice &)> onPrintSetup;
    QList<EarlierTextsOffer> earlierTextsOffers; ///< what each Earlier Texts dialog offered
    /// Plays the user in Earlier Texts: may read the entries' texts; returns
    /// the entry to restore, or -1 for Close. Without it the dialog is closed.
    std::function<int(const EarlierTextsOffer &)> onEarlierTexts;

    // The machine.
    QDateTime clock{QDate(2026, 12, 22), QTime(15, 4)};
    QSize screenPixels{1024, 768};
    QPoint screenOrigin; ///< where the monitor lies on the desktop
    QMargins panels; ///< the desktop's panels along the monitor's edges
    int twipsPerPixel = 15;
    quint32 version = 0x5F03;
    int freeResources = 73;
    bool anotherInstance = false;
    /// For each request to bring the running copy back, how many messages
    /// had been shown before it.
    QList<qsizetype> bringBackAfterMessages;
    /// What a later start's request runs (the test plays the later start).
    std::function<void()> askedToComeBack;

    QStringList messageTexts() const;

    void setOwnerWindow(QWidget *window) override { m_owner = window; }
    int messageBox(const QString &text, int type, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    void beep() override { ++beeps; }
    void sendKeys(const QString &keys, bool wait) override;
    QDateTime now() const override { return clock; }
    QRect monitorTwips() const override { return toTwips(QRect(screenOrigin, screenPixels)); }
    QRect workAreaTwips() const override { return toTwips(QRect(screenOrigin, screenPixels) - panels); }
    int twipsPerPixelX() const override { return twipsPerPixel; }
    int twipsPerPixelY() const override { return twipsPerPixel; }
    quint32 osVersion() const override { return version; }
    int freeResourcesPercent() const override { return freeResources; }
    bool anotherInstanceRunning(const QString &) override { return anotherInstance; }
    void bringBackRunningCopy() override { bringBackAfterMessages.append(messages.size()); }
    void whenAskedToComeBack(std::function<void()> comeBack) override
    {
        askedToComeBack = std::move(comeBack);
    }
    void openHelp(const QString &helpFile, std::function<void()> closedByReader) override;
    void quitHelp() override;
    bool chooseFont(FontChoice &font) override;
    bool chooseColor(int &color) override;
    int showEarlierTexts(const EarlierTextsOffer &offer) override
    {
        beforeBlocking();
        earlierTextsOffers.append(offer);
        return onEarlierTexts ? onEarlierTexts(offer) : -1;
    }

protected:
    bool showPrintSetup(const PrintSetupOffer &offer, PrintSetupChoice &choice) override
    {
        beforeBlocking();
        ++printSetups;
        printSetupOffers.append(offer);
        return onPrintSetup ? onPrintSetup(choice) : false;
    }

private:
    QRect toTwips(const QRect &pixels) const
    {
        return QRect(pixels.topLeft() * twipsPerPixel, pixels.size() * twipsPerPixel);
    }

    QPointer<QWidget> m_owner;
};
