#include "shell/frmscriblet.h"

#include "platform/textview.h"

#include <QAction>

void frmScriblet::mnuWordWrap_Click()
{
    TextView *from = activeView();
    // 1.
    if (!mnuWordWrap->isChecked()) {
        ActiveView = 1;
        mnuWordWrap->setData(QStringLiteral("On "));
    } else {
        ActiveView = 0;
        mnuWordWrap->setData(QStringLiteral("Off"));
    }
    TextView *to = activeView();
    // 2.
    ReportAndContinue([&] { to->setText(from->Text()); });
    ReportAndContinue([&] { to->setFontName(from->FontName()); });
    ReportAndContinue([&] { to->setFontSize(from->FontSize()); });
    ReportAndContinue([&] { to->setFontBold(from->FontBold()); });
    ReportAndContinue([&] { to->setFontItalic(from->FontItalic()); });
    ReportAndContinue([&] { to->setForeColor(from->ForeColor()); });
    ReportAndContinue([&] { to->setBackColor(from->BackColor()); });
    // 3.
    ReportAndContinue([&] { setBackColor(to->BackColor()); });
    // 4.
    from->setVisible(false);
    // 5.
    mnuWordWrap->setChecked(!mnuWordWrap->isChecked());
    // 6.
    Form_Resize();
    // 7.
    to->setVisible(true);
    // 8.
    to->setFocus();
}

void frmScriblet::mnuLeftJustify_Click()
{
    // 1.
    mnuLeftJustify->setChecked(!mnuLeftJustify->isChecked());
    // 2.
    Form_Resize();
    // 3.
    activeView()->setFocus();
}
