/*
 * Stands in for the user at message and input boxes: each call runs the before-blocking hook,
 * records the box and returns at once with the next scripted answer.
 */
#include "scriptedboxes.h"

QStringList ScriptedBoxes::messageTexts() const
{
    QStringList texts;
    for (const Message &m : messages)
        texts << m.text;
    return texts;
}

int ScriptedBoxes::messageBox(const QString &text, int type, const QString &title)
{
    beforeBlocking();
    const Message message{text, type, title};
    // Recorded before onMessage runs, so the hook already finds this box in the list.
    messages.append(message);
    if (onMessage)
        onMessage(message);
    if (!msgBoxAnswers.isEmpty())
        return msgBoxAnswers.takeFirst();
    // Without a script the default button answers: YesNo gives IdYes, or IdNo with DefaultButton2.
    const bool second = type & MessageBox::DefaultButton2;
    switch (MessageBox::buttons(type)) {
    case MessageBox::YesNo: return second ? MessageBox::IdNo : MessageBox::IdYes;
    case MessageBox::OkCancel: return second ? MessageBox::IdCancel : MessageBox::IdOk;
    default: return MessageBox::IdOk;
    }
}

QString ScriptedBoxes::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    beforeBlocking();
    inputs.append({prompt, title, defaultText});
    return inputAnswers.isEmpty() ? QString() : inputAnswers.takeFirst();
}
