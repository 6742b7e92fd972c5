#pragma once

class TextView;

/// What the program does with the keys typed into a view, asked by the view
/// before it acts on each key.
class TypedKeyFilter {
public:
    virtual ~TypedKeyFilter() = default;
    /// A key went down in view: keyCode is its virtual-key code (see
    /// widgets/keycodes.h), shift its ShiftBit values.
    virtual void keyWentDown(TextView &view, int keyCode, int shift) = 0;
    /// A character is about to be typed in view (keys and committed
    /// input-method text alike): returns the code to type, 0 to discard it.
    virtual int characterToType(TextView &view, int keyAscii) = 0;
};
