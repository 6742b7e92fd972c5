#pragma once

#include <cups/cups.h>

/// The print system's client library, loaded at its first use instead of at
/// the start: it brings some twenty libraries of its own (TLS, Kerberos,
/// service discovery) that would add about a tenth to every start's time and
/// memory, while most sessions never print. Qt's print support loads the same
/// library when a printer is made, so both share its state (the last job's
/// error among it).
struct CupsLibrary {
    decltype(&::cupsServer) cupsServer;
    decltype(&::ippPort) ippPort;
    decltype(&::cupsEncryption) cupsEncryption;
    decltype(&::httpConnect2) httpConnect2;
    decltype(&::httpSetTimeout) httpSetTimeout;
    decltype(&::httpClose) httpClose;
    decltype(&::cupsSetPasswordCB2) cupsSetPasswordCB2;
    decltype(&::cupsGetDests2) cupsGetDests2;
    decltype(&::cupsFreeDests) cupsFreeDests;
    decltype(&::cupsAddOption) cupsAddOption;
    decltype(&::cupsFreeOptions) cupsFreeOptions;
    decltype(&::cupsCreateJob) cupsCreateJob;
    decltype(&::cupsStartDocument) cupsStartDocument;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData;
    decltype(&::cupsFinishDocument) cupsFinishDocument;
    decltype(&::cupsCancelJob2) cupsCancelJob2;
    decltype(&::cupsLastError) cupsLastError;
    decltype(&::cupsLastErrorString) cupsLastErrorString;

    /// The library's functions, loaded on the first call. Throws
    /// PlatformError when the library or one of them cannot be found; a later
    /// call tries again.
    static const CupsLibrary &get();
};
