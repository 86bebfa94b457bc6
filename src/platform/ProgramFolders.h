#pragma once

#include <QString>

// The two folders of a run, never mixed: the one that holds what ships with the program (the
// weapon data) and the user's data folder for what the user makes (the default vehicle
// database, the log, the copies of unsaved designs), so that a rebuild or an update of the
// program never touches the latter. The windowed run and the command line make theirs at start
// and hand them to what reads or writes there; a test points both at temporary folders.
class ProgramFolders {
public:
    ProgramFolders() = default;
    // Without a data folder the user's files go into the program folder, as they did before
    // there was one: a test that runs in one temporary folder gives only that.
    explicit ProgramFolders(const QString& folder, const QString& dataFolder = QString());

    const QString& folder() const { return m_folder; }
    const QString& dataFolder() const { return m_dataFolder.isEmpty() ? m_folder : m_dataFolder; }
    void setDataFolder(const QString& folder);

    // Joins a folder and a file name.
    QString pathInFolder(const QString& fileName) const;
    QString pathInDataFolder(const QString& fileName) const;

private:
    QString m_folder;
    QString m_dataFolder;
};
