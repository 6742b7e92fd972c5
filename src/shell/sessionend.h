#pragma once

#include <QObject>

#include <functional>

/// Watches for the ways a program is ended from outside: the desktop
/// session ends, the process gets SIGTERM, SIGHUP or SIGINT, or the
/// connection to the X server breaks. The signal and message handlers stay
/// installed for the process's life; the last one made is the one called.
class SessionEnd : public QObject {
public:
    struct Callbacks {
        /// The session or a signal ends the program: nobody can answer.
        std::function<void()> closeUnattended;
        /// The display has gone: save without touching the window.
        std::function<void()> saveBeforeDisplayLoss;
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
