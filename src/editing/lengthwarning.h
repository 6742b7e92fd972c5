#pragma once

class Messages;
class TextView;

/// The warning while typing: the text has grown past what the data file may
/// hold, so the next start would refuse the file.
namespace LengthWarning {
/// Shows "Text exceeds limit of 32K." when view's text, measured as the data
/// file will hold it, is longer than the data file may be.
void warnIfTooLong(const TextView &view, const Messages &messages);
} // namespace LengthWarning
