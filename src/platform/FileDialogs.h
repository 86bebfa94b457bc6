#pragma once

#include "platform/Database.h"
#include "platform/FileDialog.h"
#include "platform/TableListWindow.h"

#include <optional>
#include <QString>

// Set up the common file dialog, show it and return its file name afterwards: the chosen path,
// or on cancel whatever name the dialog held before (the preset name, else the last choice).
// Settings not given keep the values the dialog already holds. Failures of the dialog reach the
// caller, whose own report covers them.

// A save dialog. Without a filter: "All Files (*.*)|*.*", and filter index 1 unless one was
// given. With a filter: the filter, and the filter index when given.
QString zGetSaveFile(FileDialog& dialog, const QString& title,
                     const std::optional<QString>& filter = std::nullopt,
                     const std::optional<int>& filterIndex = std::nullopt);

// An open dialog offering all files and Access databases, the latter preselected.
QString zGetDatabaseFile(FileDialog& dialog, const QString& title);

// An open dialog. Without a filter: "All Files (*.*)|*.*" and filter index 1, unless an index
// was given, which then leaves the dialog's index alone. With a filter: the filter, and the
// filter index only when given. A given file name is preset and a given folder set.
QString zGetOpenFile(FileDialog& dialog, const QString& title,
                     const std::optional<QString>& filter = std::nullopt,
                     const std::optional<int>& filterIndex = std::nullopt,
                     const std::optional<QString>& fileName = std::nullopt,
                     const std::optional<QString>& initDir = std::nullopt);

// Shows the caller's table-choosing window over db with the given caption and returns the
// table chosen in it, or the empty text: when nothing was chosen, when the window closed itself,
// and after a failure, which is reported in a message box and the log of ui.
QString zDisplayTableNames(UserInterface& ui, const Database& db, TableListWindow& list,
                           const QString& caption);
