#include "shell/mainwindow.h"

#include "platform/platform.h"
#include "platform/textview.h"

void MainWindow::onFont()
{
    // Every step runs whatever an earlier one did; a failing step has no effect.
    TextView *view = activeView();
    FontChoice dialog;
    float oldSize = 0;
    // 1. The platform's font dialog lists every font and offers no effects.
    // 2.
    ignoreErrors([&] { dialog.name = view->fontName(); });
    // 3.
    ignoreErrors([&] { oldSize = view->fontSize(); });
    // 4.
    ignoreErrors([&] { dialog.size = view->fontSize(); });
    ignoreErrors([&] { dialog.bold = view->fontBold(); });
    ignoreErrors([&] { dialog.italic = view->fontItalic(); });
    // 5. A cancelled dialog leaves its start values, so the steps below change nothing.
    ignoreErrors([&] { m_platform.chooseFont(dialog); });
    // 6.
    ignoreErrors([&] { view->setFontName(dialog.name); });
    ignoreErrors([&] { view->setFontSize(dialog.size); });
    ignoreErrors([&] { view->setFontBold(dialog.bold); });
    ignoreErrors([&] { view->setFontItalic(dialog.italic); });
    // 7.
    ignoreErrors([&] { updateStatusPanel(); });
    // 8. The size the view really uses decides; the lines per page follow it.
    ignoreErrors([&] {
        if (oldSize != view->fontSize())
            resetLinesPerPage();
    });
    // 9.
    view->setFocus();
}

void MainWindow::chooseViewColor(
    int (TextView::*get)() const, void (TextView::*set)(int), void (MainWindow::*setWindow)(int))
{
    TextView *view = activeView();
    // 1. The platform's colour dialog opens on the given colour and offers no
    // custom-colour part.
    // 2.
    int color = (view->*get)();
    // 3. A cancelled dialog leaves the start colour.
    m_platform.chooseColor(color);
    // 4.
    m_messages.reportAndContinue([&] { (view->*set)(color); });
    // 5.
    m_messages.reportAndContinue([&] { (this->*setWindow)(color); });
    // 6.
    view->setFocus();
}

void MainWindow::onBackColor()
{
    chooseViewColor(&TextView::backColor, &TextView::setBackColor, &MainWindow::setBackColor);
}

void MainWindow::onForeColor()
{
    chooseViewColor(&TextView::foreColor, &TextView::setForeColor, &MainWindow::setForeColor);
}

void MainWindow::onColorTips()
{
    m_messages.show(QStringLiteral("Text areas are unable to display all of the shadings shown in the color "
                                   "dialog box.  Try various backcolor choices and select one that "
                                   "produces a single color."),
        MessageBox::OkOnly);
}
