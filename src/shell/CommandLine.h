#pragma once

#include <QString>
#include <QStringList>

// The command line of a run without windows: what the user asked for, checked whole before
// anything is read. A run with no arguments at all is the windowed program.
struct CommandLine {
    enum class Command { Windows, Help, Version, List, Show, Check, Export, Import, Compare };
    enum class Sort { Type, Name, Tons };
    enum class Sheet { Record, Cost };
    enum class Format { Pdf, Png, Json };
    enum class Paper { Locale, Letter, A4 };

    Command command = Command::Windows;
    QString file;       // the vehicle database
    QStringList names;  // show: exactly one; check and export: none means every design; compare:
                        // one or more, matching two or more designs; shell wildcards match whole
                        // names
    QString designFile; // import: the design file read
    bool all = false;   // export --all
    bool json = false;
    Sort sort = Sort::Type;
    QString out;
    Sheet sheet = Sheet::Record;
    Format format = Format::Pdf;
    bool oneFile = false;
    Paper paper = Paper::Locale;
    bool quiet = false;   // progress and notes left out; errors stay
    bool replace = false; // import: a design stored already is replaced

    // "--to -": the one PDF file or the design file goes to standard output.
    bool toStandardOutput() const { return out == QLatin1String("-"); }

    // Reads the arguments after the program's own name. Throws UsageError.
    static CommandLine parse(const QStringList& arguments);

    static QString helpText();
    static QString versionText();
};

// A command line that asks for something impossible; the text says what and why, in one line.
struct UsageError {
    QString text;
};

// How a run without windows ends.
namespace ExitCode {
inline constexpr int Success = 0;
inline constexpr int CheckFailed = 1;
inline constexpr int Usage = 2; // a usage error, or a file that cannot be read or written
// A run stopped by a signal ends with 128 and the signal's number (Interrupt::exitStatus).
} // namespace ExitCode
