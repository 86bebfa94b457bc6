#pragma once

#include "library/KError.h"

#include <new>
#include <QString>
#include <type_traits>
#include <utility>

// The program-wide report of a caught failure:
//   Bad call in '<label>'. Error (<number>) : <description>
// Each catching operation reports under its own label, with a message box, a log line or both.

// The report text alone.
QString zErrorReportText(const QString& strProc, const KError& error);

// Shows the report in a message box (OK button, no icon, titled with the application title)
// when wShowBox is set, then appends it to the log when wWriteLog is set: the box comes first.
void zReportError(const QString& strProc, bool wShowBox, bool wWriteLog, const KError& error);

// Runs body; a failure inside it is reported under strProc with the given flags and the result
// is then the empty value of body's result type. For operations whose callers must never see
// a failure.
template <typename Body>
auto zCatchReported(const QString& strProc, bool wShowBox, bool wWriteLog, Body&& body)
    -> std::invoke_result_t<Body> {
    using Result = std::invoke_result_t<Body>;
    try {
        return std::forward<Body>(body)();
    } catch (const KError& error) {
        zReportError(strProc, wShowBox, wWriteLog, error);
    } catch (const std::bad_alloc&) {
        zReportError(strProc, wShowBox, wWriteLog,
                     KError(KError::OutOfMemory, QStringLiteral("Out of memory")));
    }
    if constexpr (!std::is_void_v<Result>) return Result{};
}
