#include "editing/keyfilter.h"

#include "editing/cursormode.h"
#include "platform/keysender.h"
#include "widgets/keycodes.h"
#include "widgets/textview.h"

KeyFilter::KeyFilter(CursorMode &cursorMode, KeySender &keys)
    : m_cursorMode(cursorMode)
    , m_keys(keys)
{
}

void KeyFilter::keyWentDown(TextView &, int keyCode, int shift)
{
    // Insert with a modifier is the view's copy or paste key: no toggle.
    if (keyCode == KeyCode::Insert && shift == 0)
        m_cursorMode.toggle();
}

int KeyFilter::characterToType(TextView &view, int keyAscii)
{
    // Enter does not replace a selection: it is discarded.
    if (!view.selText().isEmpty() && keyAscii == KeyCode::Enter)
        keyAscii = 0;
    // Tab types five spaces instead.
    if (keyAscii == KeyCode::Tab) {
        keyAscii = 0;
        m_keys.sendKeys(QStringLiteral("     "), true);
    }
    // Overwrite: the typed character replaces one whole character (never half
    // of a surrogate pair); before a line break it is inserted, so a CR LF
    // pair is never split.
    if (!m_cursorMode.isInsert() && view.selLength() == 0 && keyAscii >= 32) {
        const int at = view.selStart();
        if (!view.lineBreakAt(at))
            view.setSelLength(view.characterLengthAt(at));
    }
    return keyAscii;
}
