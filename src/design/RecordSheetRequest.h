#pragma once

#include <functional>

class DesignSheet;

// The record sheet preview belongs to the reports, a layer above the design. A design window's
// "&Print Preview" reaches it through this call, which the application connects at start; with
// nothing connected it does nothing.
namespace RecordSheetRequest {

using Preview = std::function<void(DesignSheet&)>;

// Connects the call; an empty function disconnects it.
void install(Preview preview);

// Builds the record sheet of the design and shows it modally. The design is not const: the
// preview sorts its selected list by name.
void zPrintPreview(DesignSheet& sheet);

} // namespace RecordSheetRequest
