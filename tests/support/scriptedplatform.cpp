#include "scriptedplatform.h"

#include "desktop/sendkeys.h"

QList<QRect> ScriptedPlatform::workAreasTwips() const
{
    QList<QRect> areas{workAreaTwips()};
    for (const QRect &monitor : otherMonitors)
        areas.append(toTwips(monitor));
    return areas;
}

QStringList ScriptedPlatform::messageTexts() const
{
    QStringList texts;
    for (const Message &m : messages)
        texts << m.text;
    return texts;
}

int ScriptedPlatform::messageBox(const QString &text, int type, const QString &title)
{
    beforeBlocking();
    const Message message{text, type, title};
    messages.append(message);
    if (onMessage)
        onMessage(message);
    if (!msgBoxAnswers.isEmpty())
        return msgBoxAnswers.takeFirst();
    const bool second = type & MessageBox::DefaultButton2;
    switch (MessageBox::buttons(type)) {
    case MessageBox::YesNo: return second ? MessageBox::IdNo : MessageBox::IdYes;
    case MessageBox::OkCancel: return second ? MessageBox::IdCancel : MessageBox::IdOk;
    default: return MessageBox::IdOk;
    }
}

QString ScriptedPlatform::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    beforeBlocking();
    inputs.append({prompt, title, defaultText});
    return inputAnswers.isEmpty() ? QString() : inputAnswers.takeFirst();
}

void ScriptedPlatform::sendKeys(const QString &keys, bool wait)
{
    sentKeys.append(keys);
    SendKeys::deliver(SendKeys::focusTarget(m_owner), SendKeys::parse(keys), wait);
}

void ScriptedPlatform::openHelp(const HelpPage &page, std::function<void()> closedByReader)
{
    helpShown.append(page.file);
    helpPage = page;
    helpOpen = true;
    helpClosedByReader = std::move(closedByReader);
}

void ScriptedPlatform::quitHelp()
{
    ++helpQuits;
    helpOpen = false;
}

bool ScriptedPlatform::chooseFont(FontChoice &font)
{
    beforeBlocking();
    fontDialogs.append(font);
    const std::optional<FontChoice> answer = fontAnswers.isEmpty() ? std::nullopt : fontAnswers.takeFirst();
    if (!answer)
        return false;
    font = *answer;
    return true;
}

bool ScriptedPlatform::chooseColor(int &color)
{
    beforeBlocking();
    colorDialogs.append(color);
    const std::optional<int> answer = colorAnswers.isEmpty() ? std::nullopt : colorAnswers.takeFirst();
    if (!answer)
        return false;
    color = *answer;
    return true;
}
