/*
 * Shows boxes under the shared title or, once silenced, answers in the user's place.
 */
#include "platform/messages.h"

#include "platform/messageboxes.h"

int Messages::show(const QString &text, int type) const
{
    if (!m_silent)
        return m_boxes.messageBox(text, type, m_title);
    // The type's buttons decide: YesNo has no Cancel, so it answers No.
    switch (MessageBox::buttons(type)) {
    case MessageBox::OkCancel: return MessageBox::IdCancel;
    case MessageBox::YesNo: return MessageBox::IdNo;
    default: return MessageBox::IdOk;
    }
}

void Messages::report(const QString &description) const
{
    show(description + QLatin1Char('.'), MessageBox::Exclamation);
}
