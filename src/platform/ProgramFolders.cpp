/*
 * Keeps both folders path-cleaned, but leaves an empty one empty so that dataFolder() can fall
 * back to the program folder.
 */
#include "platform/ProgramFolders.h"

#include <QDir>

namespace {

QString cleaned(const QString& folder) {
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

} // namespace

ProgramFolders::ProgramFolders(const QString& folder, const QString& dataFolder)
    : m_folder(cleaned(folder)), m_dataFolder(cleaned(dataFolder)) {}

void ProgramFolders::setDataFolder(const QString& folder) {
    m_dataFolder = cleaned(folder);
}

QString ProgramFolders::pathInFolder(const QString& fileName) const {
    return QDir(m_folder).filePath(fileName);
}

// Goes through dataFolder(), so without a data folder the file lands in the program folder.
QString ProgramFolders::pathInDataFolder(const QString& fileName) const {
    return QDir(dataFolder()).filePath(fileName);
}
