#include "scriptedplatform.h"

#include "platform/sendkeys.h"

QStringList ScriptedPlatform::messageTexts() const
{
    QStringList texts;
    for (const Message &m : messages)
        texts << m.text;
    return texts;
}

int ScriptedPlatform::MsgBox(const QString &text, int type, const QString &title)
{
    const Message message{text, type, title};
    messages.append(message);
    if (onMessage)
        onMessage(message);
    if (!msgBoxAnswers.isEmpty())
        return msgBoxAnswers.takeFirst();
    const bool second = type & MsgBox::DefaultButton2;
    switch (type & 7) {
    case MsgBox::YesNo: return second ? MsgBox::IdNo : MsgBox::IdYes;
    case MsgBox::OkCancel: return second ? MsgBox::IdCancel : MsgBox::IdOk;
    default: return MsgBox::IdOk;
    }
}

QString ScriptedPlatform::InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    inputs.append({prompt, title, defaultText});
    return inputAnswers.isEmpty() ? QString() : inputAnswers.takeFirst();
}

void ScriptedPlatform::SendKeys(const QString &keys, bool wait)
{
    sentKeys.append(keys);
    SendKeys::deliver(SendKeys::focusTarget(m_owner), SendKeys::parse(keys), wait);
}

void ScriptedPlatform::WinHelpContents(const QString &helpFile)
{
    helpShown.append(helpFile);
    helpOpen = true;
}

void ScriptedPlatform::WinHelpQuit()
{
    ++helpQuits;
    helpOpen = false;
}

bool ScriptedPlatform::ChooseFont(FontChoice &font)
{
    fontDialogs.append(font);
    const std::optional<FontChoice> answer = fontAnswers.isEmpty() ? std::nullopt : fontAnswers.takeFirst();
    if (!answer)
        return false;
    font = *answer;
    return true;
}

bool ScriptedPlatform::ChooseColor(int &color)
{
    colorDialogs.append(color);
    const std::optional<int> answer = colorAnswers.isEmpty() ? std::nullopt : colorAnswers.takeFirst();
    if (!answer)
        return false;
    color = *answer;
    return true;
}
