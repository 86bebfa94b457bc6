#include "platform/Guarded.h"

#include "platform/ErrorReport.h"
#include "platform/UserInterface.h"

#include <QtGlobal>

void zReportGuarded(UserInterface& ui, const QString& label, const KError& error) noexcept {
    try {
        // The failed operation may have left the busy pointer up; the report needs the arrow.
        ui.setPointer(Pointer::Arrow);
    } catch (...) {
    }
    try {
        zReportError(ui, label, true, true, error);
    } catch (...) {
        // Nothing is left to report through: the standard error stream is the last witness.
        try {
            qWarning("%s", qPrintable(zErrorReportText(label, error)));
        } catch (...) {
        }
    }
}
