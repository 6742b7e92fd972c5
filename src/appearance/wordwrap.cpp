#include "appearance/wordwrap.h"

#include "accessibility/announcer.h"
#include "platform/messages.h"
#include "values/fontproperties.h"
#include "widgets/textview.h"
#include "widgets/textviews.h"

#include <QAction>

WordWrap::WordWrap(TextViews &views, const Messages &messages, QAction &wordWrapAction,
    QAction &leftJustifyAction, std::function<void()> layOut, std::function<void(int)> setWindowBackColor)
    : m_views(views)
    , m_messages(messages)
    , m_wordWrapAction(wordWrapAction)
    , m_leftJustifyAction(leftJustifyAction)
    , m_layOut(std::move(layOut))
    , m_setWindowBackColor(std::move(setWindowBackColor))
{
}

void WordWrap::start(bool wrapped)
{
    m_wordWrapAction.setChecked(wrapped);
    m_views.setActiveIndex(wrapped ? 1 : 0);
    m_tag = wrapped ? QStringLiteral("On ") : QStringLiteral("Off");
    m_views[1]->setVisible(wrapped);
    m_views[0]->setVisible(!wrapped);
}

void WordWrap::toggleWordWrap()
{
    TextView *from = &m_views.active();
    // The other view becomes the active one; the status line's word shows which.
    if (!m_wordWrapAction.isChecked()) {
        m_views.setActiveIndex(1);
        m_tag = QStringLiteral("On ");
    } else {
        m_views.setActiveIndex(0);
        m_tag = QStringLiteral("Off");
    }
    TextView *to = &m_views.active();
    // Text, font and colors go across to it.
    m_messages.reportAndContinue([&] { to->setText(from->text()); });
    copyFont(*from, *to, [&](auto step) { m_messages.reportAndContinue(step); });
    m_messages.reportAndContinue([&] { to->setForeColor(from->foreColor()); });
    m_messages.reportAndContinue([&] { to->setBackColor(from->backColor()); });
    m_messages.reportAndContinue([&] { m_setWindowBackColor(to->backColor()); });
    // The old view goes, the layout places the new one, and then it shows.
    from->setVisible(false);
    m_wordWrapAction.setChecked(!m_wordWrapAction.isChecked());
    m_layOut();
    to->setVisible(true);
    to->setFocus();
    // The state shows only as a check mark and on the status line: a screen
    // reader is told it outright.
    Announcer::announce(
        to->window(), m_wordWrapAction.isChecked() ? QStringLiteral("Wrap On") : QStringLiteral("Wrap Off"));
}

void WordWrap::toggleLeftJustify()
{
    m_leftJustifyAction.setChecked(!m_leftJustifyAction.isChecked());
    m_layOut();
    m_views.active().setFocus();
}
