/*
 * Looks up the CUPS functions by name at run time and keeps their pointers in one table for the
 * whole process.
 */
#include "print/cupslibrary.h"

#include "values/platformerror.h"

#include <QLibrary>

namespace {

// Function is deduced from the member passed in and the cast checks nothing, so name must be that
// member's own function.
template <typename Function> void resolve(QLibrary &library, Function &function, const char *name)
{
    // QLibrary loads itself on the first lookup, so a missing library also shows up here as null.
    function = reinterpret_cast<Function>(library.resolve(name));
    if (!function)
        throw PlatformError(QStringLiteral("The print system cannot be used: %1").arg(library.errorString()));
}

CupsLibrary load()
{
    // Never unloaded: Qt's print support may hold the same library.
    QLibrary library(QStringLiteral("cups"), 2);
    // The pointers are unset until resolved; a failed lookup throws, so no half-filled table gets
    // out.
    CupsLibrary cups;
    resolve(library, cups.cupsServer, "cupsServer");
    resolve(library, cups.ippPort, "ippPort");
    resolve(library, cups.cupsEncryption, "cupsEncryption");
    resolve(library, cups.httpConnect2, "httpConnect2");
    resolve(library, cups.httpSetTimeout, "httpSetTimeout");
    resolve(library, cups.httpClose, "httpClose");
    resolve(library, cups.cupsSetPasswordCB2, "cupsSetPasswordCB2");
    resolve(library, cups.cupsGetDests2, "cupsGetDests2");
    resolve(library, cups.cupsFreeDests, "cupsFreeDests");
    resolve(library, cups.cupsAddOption, "cupsAddOption");
    resolve(library, cups.cupsFreeOptions, "cupsFreeOptions");
    resolve(library, cups.cupsCreateJob, "cupsCreateJob");
    resolve(library, cups.cupsStartDocument, "cupsStartDocument");
    resolve(library, cups.cupsWriteRequestData, "cupsWriteRequestData");
    resolve(library, cups.cupsFinishDocument, "cupsFinishDocument");
    resolve(library, cups.cupsCancelJob2, "cupsCancelJob2");
    resolve(library, cups.cupsLastError, "cupsLastError");
    resolve(library, cups.cupsLastErrorString, "cupsLastErrorString");
    return cups;
}

} // namespace

const CupsLibrary &CupsLibrary::get()
{
    // When load() throws, the static stays uninitialised, so the next call runs it again;
    // concurrent first calls wait for one load.
    static const CupsLibrary loaded = load();
    return loaded;
}
