#pragma once

#include "widgets/typedkeyfilter.h"

class CursorMode;
class KeySender;

/// The keys both views type through: Insert alone toggles the cursor mode,
/// Enter does not replace a selection, Tab types five blanks, and in
/// overwrite a typed character replaces the one after the caret.
class KeyFilter : public TypedKeyFilter {
public:
    KeyFilter(CursorMode &cursorMode, KeySender &keys);

    void keyWentDown(TextView &view, int keyCode, int shift) override;
    int characterToType(TextView &view, int keyAscii) override;

private:
    CursorMode &m_cursorMode;
    KeySender &m_keys;
};
