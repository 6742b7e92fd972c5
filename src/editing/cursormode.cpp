#include "shell/frmscriblet.h"

#include "platform/announcer.h"
#include "platform/platform.h"
#include "platform/textview.h"

#include <QPushButton>

namespace {
constexpr int VkInsert = 45;
constexpr int KeyEnter = 13, KeyTab = 9;
} // namespace

void frmScriblet::ToggleCursorMode()
{
    // 1.
    if (InsertMode) {
        InsertMode = false;
        Command1->setText(QStringLiteral("Over "));
        m_platform.Beep();
    } else {
        InsertMode = true;
        Command1->setText(QStringLiteral("Insert"));
        m_platform.Beep();
    }
    // 2.
    UpdateStatusPanel();
    Announcer::announce(this, Command1->text().trimmed());
    // 3.
    activeView()->setFocus();
}

void frmScriblet::Command1_Click()
{
    ToggleCursorMode();
}

void frmScriblet::mnuCursorToggle_Click()
{
    ToggleCursorMode();
}

void frmScriblet::Text1_KeyDown(int, int keyCode, int shift)
{
    // Insert with a modifier is the view's copy or paste key: no toggle.
    if (keyCode == VkInsert && shift == 0)
        ToggleCursorMode();
}

void frmScriblet::Text1_KeyPress(int index, int &keyAscii)
{
    TextView *view = Text1[index];
    // 1.
    if (!view->SelText().isEmpty() && keyAscii == KeyEnter)
        keyAscii = 0;
    // 2.
    if (keyAscii == KeyTab) {
        keyAscii = 0;
        m_platform.SendKeys(QStringLiteral("     "), true);
    }
    // 3. The typed character replaces one whole character (never half of a
    // surrogate pair); before a line break it is inserted, so a CR LF pair is
    // never split.
    if (!InsertMode && view->SelLength() == 0 && keyAscii >= 32) {
        const int at = view->SelStart();
        if (!view->lineBreakAt(at))
            view->setSelLength(view->characterLengthAt(at));
    }
}
