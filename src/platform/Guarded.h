#pragma once

#include "library/KError.h"

#include <QString>

#include <exception>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

// Every entry from the windows into the program (a toolbar button, a menu entry, a control of a
// design window, closing a window, start-up and shutdown) runs under this guard. A failure that
// reaches it is reported under the entry's label, with a message box and a log line, and the
// program runs on: a failure never leaves a Qt event handler, where it would end the program.

// Reports a failure caught by the guard; it never throws, so that the guard itself cannot fail.
void zReportGuarded(const QString& label, const KError& error) noexcept;

// Runs body under the guard. For a body without a result: true when it ran to its end, false
// when a failure was reported. For a body with a result: the result, or nothing.
template <typename Body> auto guarded(const QString& label, Body&& body) {
    using Result = std::invoke_result_t<Body>;
    auto report = [&label](const KError& error) { zReportGuarded(label, error); };
    try {
        if constexpr (std::is_void_v<Result>) {
            std::forward<Body>(body)();
            return true;
        } else {
            return std::optional<Result>(std::forward<Body>(body)());
        }
    } catch (const KError& error) {
        report(error);
    } catch (const std::bad_alloc&) {
        report(KError(KError::OutOfMemory, QStringLiteral("Out of memory")));
    } catch (const std::exception& error) {
        report(KError(KError::InternalError, QString::fromLocal8Bit(error.what())));
    } catch (...) {
        report(KError(KError::InternalError, QStringLiteral("Internal error")));
    }
    if constexpr (std::is_void_v<Result>)
        return false;
    else
        return std::optional<Result>();
}
