#pragma once

#include "library/KError.h"

#include <QString>

class UserInterface;

#include <exception>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

// Every entry from the windows into the program (a toolbar button, a menu entry, a control of a
// design window, closing a window, start-up and shutdown) runs under this guard. A failure that
// reaches it is reported under the entry's label, with a message box and a log line, and the
// program runs on: a failure never leaves a Qt event handler, where it would end the program.

// How far a catch reaches: the program's own failures (KError) and running out of memory, for an
// operation that reports under its own label and leaves anything stranger to the guard above
// it; or everything, for the guard at the edge of an event handler.
enum class CatchReach { Program, Everything };

// The one ladder from a caught failure to a KError: runs body and hands a failure inside it to
// report. For a body without a result: true when it ran to its end, false after a failure. For
// a body with a result: the result, or nothing.
template <CatchReach reach, typename Body, typename Report> auto zCatchFailure(Body&& body, Report&& report) {
    using Result = std::invoke_result_t<Body>;
    using Outcome = std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>>;
    try {
        if constexpr (std::is_void_v<Result>) {
            std::forward<Body>(body)();
            return Outcome(true);
        } else {
            return Outcome(std::forward<Body>(body)());
        }
    } catch (const KError& error) {
        report(error);
    } catch (const std::bad_alloc&) {
        report(KError(KError::OutOfMemory, QStringLiteral("Out of memory")));
    } catch (const std::exception& error) {
        if constexpr (reach == CatchReach::Program) throw;
        report(KError(KError::InternalError, QString::fromLocal8Bit(error.what())));
    } catch (...) {
        if constexpr (reach == CatchReach::Program) throw;
        report(KError(KError::InternalError, QStringLiteral("Internal error")));
    }
    return Outcome();
}

// Reports a failure caught by the guard through ui; it never throws, so that the guard itself
// cannot fail.
void zReportGuarded(UserInterface& ui, const QString& label, const KError& error) noexcept;

// Runs body under the guard, reporting through ui. For a body without a result: true when it ran
// to its end, false when a failure was reported. For a body with a result: the result, or
// nothing.
template <typename Body> auto guarded(UserInterface& ui, const QString& label, Body&& body) {
    return zCatchFailure<CatchReach::Everything>(
        std::forward<Body>(body), [&ui, &label](const KError& error) { zReportGuarded(ui, label, error); });
}
