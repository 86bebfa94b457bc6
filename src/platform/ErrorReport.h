#pragma once

#include "library/KError.h"
#include "platform/Guarded.h"

#include <QString>
#include <type_traits>

class UserInterface;

// The program-wide report of a caught failure:
//   Bad call in '<label>'. Error (<number>) : <description>
// Each catching operation reports under its own label, with a message box, a log line or both.

// The report text alone.
QString zErrorReportText(const QString& label, const KError& error);

// Shows the report in a message box of ui (OK button, no icon, titled with the application
// title) when showBox is set, then appends it to ui's log when writeLog is set: the box comes
// first.
void zReportError(UserInterface& ui, const QString& label, bool showBox, bool writeLog, const KError& error);

// Runs body; a failure inside it is reported under label with the given flags and the result
// is then the empty value of body's result type. For operations whose callers must never see
// a failure.
template <typename Body>
auto zCatchReported(UserInterface& ui, const QString& label, bool showBox, bool writeLog, Body&& body)
    -> std::invoke_result_t<Body> {
    using Result = std::invoke_result_t<Body>;
    auto outcome = zCatchFailure<CatchReach::Program>(std::forward<Body>(body), [&](const KError& error) {
        zReportError(ui, label, showBox, writeLog, error);
    });
    if constexpr (!std::is_void_v<Result>) return outcome ? std::move(*outcome) : Result{};
}
