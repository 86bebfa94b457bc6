/*
 * Keeps one process-wide preview call in a function-local static, which install replaces and
 * zPrintPreview runs only when set.
 */
#include "design/RecordSheetRequest.h"

#include <utility>

namespace {

RecordSheetRequest::Preview& preview() {
    static RecordSheetRequest::Preview p;
    return p;
}

} // namespace

void RecordSheetRequest::install(Preview p) {
    preview() = std::move(p);
}

void RecordSheetRequest::zPrintPreview(DesignSheet& sheet) {
    if (preview()) preview()(sheet);
}
