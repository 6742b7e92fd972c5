#pragma once

#include "platform/messageboxes.h"

#include <QList>
#include <QStringList>

#include <functional>

/// The message boxes as a test scripts them: records every box, answers
/// with the scripted answers (or the default button).
class ScriptedBoxes : public MessageBoxes {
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
    /// Called when a message box opens, before it is answered.
    std::function<void(const Message &)> onMessage;

    // What the program did.
    QList<Message> messages;
    QList<Input> inputs;
    int beeps = 0;

    QStringList messageTexts() const;

    int messageBox(const QString &text, int type, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    void beep() override { ++beeps; }
};
