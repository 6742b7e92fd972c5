#include "editing/lengthwarning.h"

#include "platform/messages.h"
#include "store/datafile.h"
#include "widgets/textview.h"

void LengthWarning::warnIfTooLong(const TextView &view, const Messages &messages)
{
    // Measured in the data file's own encoding, so the warning comes exactly
    // when the next start would refuse the file.
    if (view.storedSize() > DataFile::MaxBytes)
        messages.show(QStringLiteral("Text exceeds limit of 32K."), MessageBox::Exclamation);
}
