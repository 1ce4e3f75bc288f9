#pragma once

// libcups is loaded when printing first needs it, not when the program
// starts: linked directly, it and the libraries it pulls in (TLS, Kerberos,
// service discovery) would load with every start.

#include <cups/cups.h>

#include <optional>

class QLibrary;

// The libcups functions that printing calls.
struct CupsFunctions {
    decltype(&cupsServer) server;
    decltype(&ippPort) port;
    decltype(&cupsEncryption) encryption;
    decltype(&httpConnect2) connect;
    decltype(&httpSetTimeout) setTimeout;
    decltype(&httpClose) close;
    decltype(&cupsGetNamedDest) getNamedDest;
    decltype(&cupsFreeDests) freeDests;
    decltype(&cupsGetOption) getOption;
    decltype(&cupsCopyDestInfo) copyDestInfo;
    decltype(&cupsFreeDestInfo) freeDestInfo;
    decltype(&cupsFindDestDefault) findDestDefault;
    decltype(&cupsGetDestMediaByName) getDestMediaByName;
    decltype(&::ippGetString) getIppString;
    decltype(&cupsCreateJob) createJob;
    decltype(&cupsStartDocument) startDocument;
    decltype(&cupsWriteRequestData) writeRequestData;
    decltype(&cupsFinishDocument) finishDocument;
    decltype(&cupsCancelJob2) cancelJob2;
};

// Loads `library` and looks up every function above in it; nothing when the
// library cannot be loaded or lacks one of them.
std::optional<CupsFunctions> resolveCupsFunctions(QLibrary &library);

// The functions of the system's libcups (soname version 2), loaded on the
// first call and kept for the rest of the program; null when libcups is not
// installed or too old to have them all. Later calls give the same answer.
const CupsFunctions *systemCupsFunctions();
