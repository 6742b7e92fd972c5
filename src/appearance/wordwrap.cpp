#include "shell/mainwindow.h"

#include "platform/textview.h"

#include <QAction>

void MainWindow::onWordWrap()
{
    TextView *from = activeView();
    // 1.
    if (!wordWrapAction->isChecked()) {
        m_views.setActiveIndex(1);
        wordWrapAction->setData(QStringLiteral("On "));
    } else {
        m_views.setActiveIndex(0);
        wordWrapAction->setData(QStringLiteral("Off"));
    }
    TextView *to = activeView();
    // 2.
    m_messages.reportAndContinue([&] { to->setText(from->text()); });
    m_messages.reportAndContinue([&] { to->setFontName(from->fontName()); });
    m_messages.reportAndContinue([&] { to->setFontSize(from->fontSize()); });
    m_messages.reportAndContinue([&] { to->setFontBold(from->fontBold()); });
    m_messages.reportAndContinue([&] { to->setFontItalic(from->fontItalic()); });
    m_messages.reportAndContinue([&] { to->setForeColor(from->foreColor()); });
    m_messages.reportAndContinue([&] { to->setBackColor(from->backColor()); });
    // 3.
    m_messages.reportAndContinue([&] { setBackColor(to->backColor()); });
    // 4.
    from->setVisible(false);
    // 5.
    wordWrapAction->setChecked(!wordWrapAction->isChecked());
    // 6.
    layOut();
    // 7.
    to->setVisible(true);
    // 8.
    to->setFocus();
}

void MainWindow::onLeftJustify()
{
    // 1.
    leftJustifyAction->setChecked(!leftJustifyAction->isChecked());
    // 2.
    layOut();
    // 3.
    activeView()->setFocus();
}
