#include "shell/frmscriblet.h"

#include "platform/platform.h"
#include "platform/textview.h"

void frmScriblet::mnuFont_Click()
{
    // Every step runs whatever an earlier one did; a failing step has no effect.
    TextView *view = activeView();
    FontChoice dialog;
    float oldSize = 0;
    // 1. The platform's font dialog lists every font and offers no effects.
    // 2.
    IgnoreErrors([&] { dialog.name = view->FontName(); });
    // 3.
    IgnoreErrors([&] { oldSize = view->FontSize(); });
    // 4.
    IgnoreErrors([&] { dialog.size = view->FontSize(); });
    IgnoreErrors([&] { dialog.bold = view->FontBold(); });
    IgnoreErrors([&] { dialog.italic = view->FontItalic(); });
    // 5. A cancelled dialog leaves its start values, so the steps below change nothing.
    IgnoreErrors([&] { m_platform.ChooseFont(dialog); });
    // 6.
    IgnoreErrors([&] { view->setFontName(dialog.name); });
    IgnoreErrors([&] { view->setFontSize(dialog.size); });
    IgnoreErrors([&] { view->setFontBold(dialog.bold); });
    IgnoreErrors([&] { view->setFontItalic(dialog.italic); });
    // 7.
    IgnoreErrors([&] { UpdateStatusPanel(); });
    // 8. The size the view really uses decides; the lines per page follow it.
    IgnoreErrors([&] {
        if (oldSize != view->FontSize())
            ResetPrinterConfiguration();
    });
    // 9.
    view->setFocus();
}

void frmScriblet::chooseViewColor(
    int (TextView::*get)() const, void (TextView::*set)(int), void (frmScriblet::*setWindow)(int))
{
    TextView *view = activeView();
    // 1. The platform's colour dialog opens on the given colour and offers no
    // custom-colour part.
    // 2.
    int color = (view->*get)();
    // 3. A cancelled dialog leaves the start colour.
    m_platform.ChooseColor(color);
    // 4.
    ReportAndContinue([&] { (view->*set)(color); });
    // 5.
    ReportAndContinue([&] { (this->*setWindow)(color); });
    // 6.
    view->setFocus();
}

void frmScriblet::mnuBackground_Click()
{
    chooseViewColor(&TextView::BackColor, &TextView::setBackColor, &frmScriblet::setBackColor);
}

void frmScriblet::mnuForeground_Click()
{
    chooseViewColor(&TextView::ForeColor, &TextView::setForeColor, &frmScriblet::setForeColor);
}

void frmScriblet::mnuColorTips_Click()
{
    m_platform.MsgBox(
        QStringLiteral("Text areas are unable to display all of the shadings shown in the color "
                       "dialog box.  Try various backcolor choices and select one that "
                       "produces a single color."),
        MsgBox::OkOnly, MsgTitle);
}
