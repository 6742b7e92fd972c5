#pragma once

#include "files/noteskey.h"
#include "ipc/instancelock.h"
#include "ipc/runningcopy.h"
#include "platform/platform.h"

#include <QPointer>

#include <optional>

class HelpWindow;

/// The platform on the real desktop: every interface, on one owner window.
class QtPlatform : public MessageBoxes,
                   public CommonDialogs,
                   public Clock,
                   public Screens,
                   public SystemInfo,
                   public SingleCopy,
                   public HelpEngine,
                   public KeySender {
public:
    QtPlatform();
    ~QtPlatform() override;

    /// Each interface, for the main window's wiring.
    Platform platform();

    int messageBox(const QString &text, int type, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    void beep() override;
    void sendKeys(const QString &keys, bool wait) override;
    QDateTime now() const override;
    QRect monitorTwips() const override;
    QRect workAreaTwips() const override;
    QList<QRect> workAreasTwips() const override;
    int twipsPerPixelX() const override;
    int twipsPerPixelY() const override;
    quint32 osVersion() const override;
    int freeResourcesPercent() const override;
    bool anotherInstanceRunning(const QString &dataFilePath) override;
    void bringBackRunningCopy() override;
    void whenAskedToComeBack(std::function<void()> comeBack) override;
    void openHelp(const HelpPage &page, std::function<void()> closedByReader) override;
    void quitHelp() override;
    bool chooseFont(FontChoice &font) override;
    bool chooseColor(int &color) override;
    int showEarlierTexts(const EarlierTextsOffer &offer) override;

    /// Under Wayland, where a window cannot keep itself on top, run through
    /// XWayland when its server answers. Call before the application is
    /// created.
    static void preferX11();

    /// Free percent from a /proc/meminfo text (MemAvailable / MemTotal).
    static int freePercentFromMeminfo(const QByteArray &meminfo);

protected:
    bool showPrintSetup(const PrintSetupOffer &offer, PrintSetupChoice &choice) override;

private:
    QRect toTwips(const QRect &pixels) const;
    /// A later start asked for the window: back, and in front with its time.
    void comeBack(quint32 userTime);

    QPointer<HelpWindow> m_help;
    std::function<void()> m_helpClosedByReader;
    bool m_quittingHelp = false; ///< the program closes the help itself
    /// The single-copy claim, made on the first check, in the state folder
    /// that works then.
    std::optional<InstanceLock> m_instance;
    NotesKey m_notesKey; ///< of the notes asked about in anotherInstanceRunning
    RunningCopy m_runningCopy;
    std::function<void()> m_comeBack;
};
