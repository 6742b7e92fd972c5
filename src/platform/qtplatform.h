#pragma once

#include "platform/instancelock.h"
#include "platform/platform.h"

#include <QPointer>

class HelpWindow;

/// The platform on the real desktop.
class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    void setOwnerWindow(QWidget *window) override;
    int MsgBox(const QString &text, int type, const QString &title) override;
    QString InputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    void Beep() override;
    void SendKeys(const QString &keys, bool wait) override;
    QDateTime Now() const override;
    QSize ScreenSizeTwips() const override;
    int TwipsPerPixelX() const override;
    int TwipsPerPixelY() const override;
    quint32 GetVersion() const override;
    int GetFreeSystemResources() const override;
    bool AnotherInstanceRunning(const QString &programDirectory) override;
    void WinHelpContents(const QString &helpFile) override;
    void WinHelpQuit() override;
    bool ChooseFont(FontChoice &font) override;
    bool ChooseColor(int &color) override;
    bool PrintSetup(QPrinter &printer) override;

    /// Under Wayland, where a window cannot keep itself on top, run through
    /// XWayland when it is there. Call before the application is created.
    static void preferX11();

    /// Free percent from a /proc/meminfo text (MemAvailable / MemTotal).
    static int freePercentFromMeminfo(const QByteArray &meminfo);

private:
    void returnFromHelp();

    QPointer<QWidget> m_owner;
    QPointer<HelpWindow> m_help;
    bool m_quittingHelp = false; ///< the program closes the help itself
    InstanceLock m_instance;
};
