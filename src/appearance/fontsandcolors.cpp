#include "appearance/fontsandcolors.h"

#include "platform/commondialogs.h"
#include "platform/messages.h"
#include "values/fontproperties.h"
#include "values/platformerror.h"
#include "widgets/textview.h"
#include "widgets/textviews.h"

FontsAndColors::FontsAndColors(
    CommonDialogs &dialogs, TextViews &views, const Messages &messages, Window window)
    : m_dialogs(dialogs)
    , m_views(views)
    , m_messages(messages)
    , m_window(std::move(window))
{
}

void FontsAndColors::chooseFont()
{
    // Every step runs whatever an earlier one did; a failing step has no effect.
    TextView *view = &m_views.active();
    const auto ignoring = [](auto step) { ignoreErrors(step); };
    float oldSize = 0;
    ignoreErrors([&] { oldSize = view->fontSize(); });
    // The platform's font dialog lists every font and offers no effects; it
    // opens on the view's font.
    FontChoice dialog;
    copyFont(*view, dialog, ignoring);
    // A cancelled dialog leaves its start values, so the copy below changes nothing.
    ignoreErrors([&] { m_dialogs.chooseFont(dialog); });
    copyFont(dialog, *view, ignoring);
    ignoreErrors([&] { m_window.updateStatusPanel(); });
    // The size the view really uses decides; the lines per page follow it.
    ignoreErrors([&] {
        if (oldSize != view->fontSize())
            m_window.resetLinesPerPage();
    });
    view->setFocus();
}

void FontsAndColors::chooseViewColor(
    int (TextView::*get)() const, void (TextView::*set)(int), const std::function<void(int)> &setWindow)
{
    TextView *view = &m_views.active();
    // The platform's color dialog opens on the view's color and offers no
    // custom-color part; a cancelled dialog leaves the start color.
    int color = (view->*get)();
    m_dialogs.chooseColor(color);
    m_messages.reportAndContinue([&] { (view->*set)(color); });
    m_messages.reportAndContinue([&] { setWindow(color); });
    view->setFocus();
}

void FontsAndColors::chooseBackColor()
{
    chooseViewColor(&TextView::backColor, &TextView::setBackColor, m_window.setBackColor);
}

void FontsAndColors::chooseForeColor()
{
    chooseViewColor(&TextView::foreColor, &TextView::setForeColor, m_window.setForeColor);
}

void FontsAndColors::showColorTips() const
{
    m_messages.show(QStringLiteral("Text areas are unable to display all of the shadings shown in the color "
                                   "dialog box.  Try various backcolor choices and select one that "
                                   "produces a single color."),
        MessageBox::OkOnly);
}
