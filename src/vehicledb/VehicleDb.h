#pragma once

#include "platform/Database.h"
#include "platform/DbQuery.h"
#include "platform/FileDialog.h"
#include "platform/RecordSet.h"

#include <memory>
#include <optional>
#include <QString>

class DesignSheet;
struct StoredDesign;
class DesignWindows;
class ProgramFolders;
class UserInterface;
class VehicleList;

// The open vehicle database and the operations on it: creating and opening files, the vehicle
// list, saving, opening and deleting designs. The application object owns one, which the main
// window's commands and every design window share; a test makes its own.
//
// Every write (a save, a delete, a new file's tables) reaches the file whole or not at all: it
// runs in one transaction, and a new file is built under a temporary name and renamed into
// place only when it is complete.
class VehicleDb {
public:
    // Retrieval opens its designs through windows, which also show the caption of the database
    // opened and retitle themselves when it changes. Questions, messages and failure reports go
    // through ui; the default database lies in the data folder of folders.
    VehicleDb(DesignWindows& windows, UserInterface& ui, const ProgramFolders& folders);
    ~VehicleDb();
    VehicleDb(const VehicleDb&) = delete;
    VehicleDb& operator=(const VehicleDb&) = delete;

    // "Kestrum.Vhl" in the user's data folder.
    QString defaultPath() const;
    UserInterface& ui() const;
    const ProgramFolders& folders() const;
    // The phrase in tblCertification that marks a file as a vehicle database of this program.
    static QString certificationText();

    // ---- State ------------------------------------------------------------------------------
    const Database& dbVehicles() const;
    const RecordSet& rsVehicles() const;
    const QString& strLastDB() const;
    void setStrLastDB(const QString& path);
    // The sort text of the list, built from the settings through the field whitelist.
    const QString& strSortOrder() const;
    void setStrSortOrder(const QString& sortText);
    VehicleList& list();
    // The main window's common file dialog (CMDlg1), which keeps its settings between uses.
    FileDialog& CMDlg1();
    // True when path names the open database, the file a save writes into now.
    bool isOpenDatabase(const QString& path) const;

    // ---- Operations (each reports its own failures under its own label) ---------------------
    // No argument: asks for a file. "Default DB": the last database, or the default one,
    // created when missing. Any other text does nothing.
    void zOpenDB(const std::optional<QString>& dbType = std::nullopt);
    // No argument: asks for the new file's path. Reported as "zMakeNewDB".
    void zMakeNewVhlDB(const std::optional<QString>& path = std::nullopt);
    // Refills the vehicle list; reopen first rereads the rows from the file.
    void zRefreshOpenDialog(bool reopen = false);
    void zOpenVhl();
    void zDeleteVhl();
    // Delete Vehicle for a line the user chose in the selection window without leaving it: the
    // same question and deletion, reported under the same label.
    void zDeleteLine(const QString& line);
    // Builds a new design window from the row of the selection that name stands for (the first
    // row when none does); name, tons and base are also for the messages. A design that a
    // window shows already brings that window to the front instead.
    void zRetrieveVhlData(const DbQuery& selection, const QString& name, const QString& tons,
                          const QString& base);

    // Fills a sheet from a checked stored row as retrieval does, without a window: the command
    // line reads designs this way. KError when the row does not fit the catalogue's lists.
    static void zFillSheet(DesignSheet& sheet, const StoredDesign& design);

    // Saving a validated design: the question before a design from another file is written
    // into the open one, the lookup by name and base, the overwrite question and the write.
    // True when a row was stored; the design is then marked saved and stored in the open
    // database.
    bool zDoSave(DesignSheet& sheet);
    // Writes the design into the record set: "New" adds a row, any other text rewrites the
    // current one. The caller marks the design saved once the write has reached the file.
    static void zChangeDBRecord(RecordSet& setTemp, const QString& type, const DesignSheet& sheet);

    // The query Open uses for a chosen line: names that contain the chosen one, tons and base
    // equal.
    static DbQuery zOpenSelection(const QString& name, const QString& tons, const QString& baseCode);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
