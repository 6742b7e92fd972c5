#pragma once

#include <QObject>
#include <QTimer>

/// Rests the caret after a while without input, as GTK's
/// gtk-cursor-blink-timeout does: the caret stops blinking and stays drawn,
/// so that an idle window wakes nobody up but the minute tick. The next key
/// or click anywhere in the program makes it blink again. It works through
/// the application's cursor flash time, which every Qt text widget follows
/// as it changes.
class CaretRest : public QObject {
    Q_OBJECT
public:
    /// How long the caret blinks after the last key or click.
    static constexpr int BlinkMs = 10000;

    explicit CaretRest(QObject *parent = nullptr, int blinkMs = BlinkMs);
    /// Gives the flash time back.
    ~CaretRest() override;

    bool isResting() const { return m_resting; }
    /// The blinking stops now, as after BlinkMs without input.
    void rest();
    /// Input came: the caret blinks again for BlinkMs.
    void wake();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTimer m_timer;
    /// The flash time the platform gives, put back on wake().
    int m_flashTime = 0;
    bool m_resting = false;
};
