#include "platform/messages.h"

#include "platform/platform.h"

int Messages::show(const QString &text, int type) const
{
    return m_platform.messageBox(text, type, m_title);
}

void Messages::report(const QString &description) const
{
    show(description + QLatin1Char('.'), MessageBox::Exclamation);
}
