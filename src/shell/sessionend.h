#pragma once

#include <QObject>

#include <functional>

/// Watches for the ways a program is ended from outside: the desktop
/// session ends, the process gets SIGTERM, SIGHUP or SIGINT, or the
/// connection to the X server breaks. A signal ends the program within two
/// seconds even when the window's thread is stuck (SignalWatchdog). The signal and message handlers stay
/// installed for the process's life; the last one made is the one called.
class SessionEnd : public QObject {
public:
    struct Callbacks {
        /// The session or a signal ends the program: nobody can answer.
        std::function<void()> closeUnattended;
        /// The display has gone: save without touching the window.
        std::function<void()> saveBeforeDisplayLoss;
        /// A signal was not acted on in time: the window's thread is stuck.
        /// Called on another thread, it saves what it can without the
        /// window; the process then ends.
        std::function<void()> saveWhileStuck;
    };

    /// context: the window; a broken display is acted on only on its thread.
    SessionEnd(QObject &context, Callbacks callbacks);
    ~SessionEnd() override;

private:
    void watchSignals();
    void watchDisplay();
    void watchSession();

    QObject &m_context;
    Callbacks m_callbacks;
};
