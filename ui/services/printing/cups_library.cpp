/*
 * Fills a table of CUPS entry points by symbol name, all or nothing. systemCupsFunctions() names
 * the library and hands it to resolveCupsFunctions(), which has resolve() write each address
 * straight into its field. The outcome, full table or none, stays in a function-local static that
 * callers get a pointer to.
 */
#include "ui/services/printing/cups_library.h"

#include <QLibrary>

namespace {

// Looks `name` up in `library` into `function`; false when it is missing.
template <typename Function>
bool resolve(QLibrary &library, const char *name, Function &function)
{
    // The cast takes its type from the field passed in, so the compiler cannot notice a name that
    // belongs to another function.
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

} // namespace

std::optional<CupsFunctions> resolveCupsFunctions(QLibrary &library)
{
    if (!library.load())
        return std::nullopt;
    CupsFunctions f{};
    // The first missing symbol ends the chain and leaves later fields null. A field added to
    // CupsFunctions needs its lookup here, or it stays null in a table that counts as complete.
    const bool complete = resolve(library, "cupsServer", f.server)
        && resolve(library, "ippPort", f.port)
        && resolve(library, "cupsEncryption", f.encryption)
        && resolve(library, "httpConnect2", f.connect)
        && resolve(library, "httpSetTimeout", f.setTimeout)
        && resolve(library, "httpClose", f.close)
        && resolve(library, "cupsGetNamedDest", f.getNamedDest)
        && resolve(library, "cupsFreeDests", f.freeDests)
        && resolve(library, "cupsGetOption", f.getOption)
        && resolve(library, "cupsCopyDestInfo", f.copyDestInfo)
        && resolve(library, "cupsFreeDestInfo", f.freeDestInfo)
        && resolve(library, "cupsFindDestDefault", f.findDestDefault)
        && resolve(library, "cupsGetDestMediaByName", f.getDestMediaByName)
        && resolve(library, "ippGetString", f.getIppString)
        && resolve(library, "cupsCreateJob", f.createJob)
        && resolve(library, "cupsStartDocument", f.startDocument)
        && resolve(library, "cupsWriteRequestData", f.writeRequestData)
        && resolve(library, "cupsFinishDocument", f.finishDocument)
        && resolve(library, "cupsCancelJob2", f.cancelJob2);
    if (!complete)
        return std::nullopt;
    return f;
}

const CupsFunctions *systemCupsFunctions()
{
    // Resolved once; the library stays loaded (QLibrary never unloads it by
    // itself), so the pointers stay valid until the program ends.
    static const std::optional<CupsFunctions> functions = [] {
        QLibrary library(QStringLiteral("cups"), 2);
        return resolveCupsFunctions(library);
    }();
    return functions ? &*functions : nullptr;
}
