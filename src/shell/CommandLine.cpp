#include "shell/CommandLine.h"

#include <QHash>

namespace {

using Command = CommandLine::Command;

struct OptionRule {
    QString name;
    bool takesValue;
    QList<Command> commands; // where it may appear
};

const QList<OptionRule>& optionRules() {
    static const QList<OptionRule> rules = {
        {QStringLiteral("--json"), false, {Command::List, Command::Show}},
        {QStringLiteral("--sort"), true, {Command::List}},
        {QStringLiteral("--all"), false, {Command::Export}},
        {QStringLiteral("--to"), true, {Command::Export}},
        {QStringLiteral("--sheet"), true, {Command::Export}},
        {QStringLiteral("--format"), true, {Command::Export}},
        {QStringLiteral("--one-file"), false, {Command::Export}},
    };
    return rules;
}

const OptionRule* findOption(const QString& name) {
    for (const OptionRule& rule : optionRules())
        if (rule.name == name) return &rule;
    return nullptr;
}

QString commandWord(Command command) {
    switch (command) {
    case Command::List:
        return QStringLiteral("list");
    case Command::Show:
        return QStringLiteral("show");
    case Command::Check:
        return QStringLiteral("check");
    case Command::Export:
        return QStringLiteral("export");
    default:
        return QString();
    }
}

[[noreturn]] void usage(const QString& text) {
    throw UsageError{text};
}

// One of the words allowed for an option, as its index in words.
int choice(const QString& option, const QString& value, const QStringList& words) {
    const int index = words.indexOf(value);
    if (index < 0) usage(QStringLiteral("%1 takes %2, not \"%3\"").arg(option, words.join(u'|'), value));
    return index;
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine line;
    if (arguments.isEmpty()) return line;

    // Help and version win over everything else, wherever they stand before "--".
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--")) break;
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.command = Command::Help;
            return line;
        }
        if (argument == QLatin1String("--version")) {
            line.command = Command::Version;
            return line;
        }
    }

    const QString& word = arguments.first();
    static const QHash<QString, Command> commands = {{QStringLiteral("list"), Command::List},
                                                     {QStringLiteral("show"), Command::Show},
                                                     {QStringLiteral("check"), Command::Check},
                                                     {QStringLiteral("export"), Command::Export}};
    if (!commands.contains(word)) usage(QStringLiteral("unknown command \"%1\"").arg(word));
    line.command = commands.value(word);

    QStringList positional;
    QHash<QString, QString> seen;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (optionsEnded || !argument.startsWith(u'-') || argument == QLatin1String("-")) {
            positional.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        QString name = argument;
        QString value;
        bool hasInlineValue = false;
        if (const qsizetype eq = argument.indexOf(u'='); eq > 0) {
            name = argument.left(eq);
            value = argument.mid(eq + 1);
            hasInlineValue = true;
        }
        const OptionRule* rule = findOption(name);
        if (!rule) usage(QStringLiteral("unknown option \"%1\"").arg(name));
        if (!rule->commands.contains(line.command))
            usage(QStringLiteral("%1 is not an option of %2").arg(name, commandWord(line.command)));
        if (seen.contains(name)) usage(QStringLiteral("%1 is given twice").arg(name));
        if (rule->takesValue && !hasInlineValue) {
            if (i + 1 >= arguments.size()) usage(QStringLiteral("%1 needs a value").arg(name));
            value = arguments.at(++i);
        } else if (!rule->takesValue && hasInlineValue) {
            usage(QStringLiteral("%1 takes no value").arg(name));
        }
        seen.insert(name, value);
    }

    if (positional.isEmpty())
        usage(QStringLiteral("%1 needs a vehicle database file").arg(commandWord(line.command)));
    line.file = positional.takeFirst();
    if (line.file.isEmpty()) usage(QStringLiteral("the vehicle database file name is empty"));
    line.names = positional;
    for (const QString& name : std::as_const(line.names))
        if (name.trimmed().isEmpty()) usage(QStringLiteral("a design name is empty"));

    line.json = seen.contains(QStringLiteral("--json"));
    if (seen.contains(QStringLiteral("--sort")))
        line.sort = static_cast<Sort>(
            choice(QStringLiteral("--sort"), seen.value(QStringLiteral("--sort")),
                   {QStringLiteral("type"), QStringLiteral("name"), QStringLiteral("tons")}));

    switch (line.command) {
    case Command::List:
        if (!line.names.isEmpty()) usage(QStringLiteral("list takes no design names"));
        break;
    case Command::Show:
        if (line.names.size() != 1) usage(QStringLiteral("show needs exactly one design name"));
        break;
    case Command::Check:
        break;
    case Command::Export: {
        line.all = seen.contains(QStringLiteral("--all"));
        if (line.all && !line.names.isEmpty())
            usage(QStringLiteral("export takes design names or --all, not both"));
        if (!line.all && line.names.isEmpty()) usage(QStringLiteral("export needs design names or --all"));
        if (!seen.contains(QStringLiteral("--to"))) usage(QStringLiteral("export needs --to OUT"));
        line.out = seen.value(QStringLiteral("--to"));
        if (line.out.isEmpty()) usage(QStringLiteral("--to needs a value"));
        if (seen.contains(QStringLiteral("--sheet")))
            line.sheet =
                static_cast<Sheet>(choice(QStringLiteral("--sheet"), seen.value(QStringLiteral("--sheet")),
                                          {QStringLiteral("record"), QStringLiteral("cost")}));
        if (seen.contains(QStringLiteral("--format")))
            line.format =
                static_cast<Format>(choice(QStringLiteral("--format"), seen.value(QStringLiteral("--format")),
                                           {QStringLiteral("pdf"), QStringLiteral("png")}));
        line.oneFile = seen.contains(QStringLiteral("--one-file"));
        if (line.oneFile && line.format == Format::Png)
            usage(QStringLiteral("--one-file writes a PDF file; it cannot be used with --format png"));
        break;
    }
    default:
        break;
    }
    return line;
}

QString CommandLine::versionText() {
    return QStringLiteral("Vehicle Kestrum %1.%2.%3\n")
        .arg(KESTRUM_VERSION_MAJOR)
        .arg(KESTRUM_VERSION_MINOR)
        .arg(KESTRUM_VERSION_PATCH);
}

QString CommandLine::helpText() {
    return QStringLiteral(
        "Usage: kestrum                     start the program with its windows\n"
        "       kestrum COMMAND FILE.vhl [ARGUMENTS] [OPTIONS]\n"
        "\n"
        "Without arguments the program opens its windows. With a command it opens none, needs no\n"
        "display, reads the weapon data file beside the program and the vehicle database FILE.vhl\n"
        "without changing either, and writes its results to standard output and its messages to\n"
        "standard error. It reads and writes no settings and leaves the program's log alone.\n"
        "\n"
        "Commands:\n"
        "  list FILE.vhl [--sort type|name|tons] [--json]\n"
        "      One line per stored design: name, tons, type and base, as in the vehicle list.\n"
        "      --sort   the order: by type then tons (the default), by name, or by tons as numbers\n"
        "      --json   a JSON array of objects instead of text lines\n"
        "\n"
        "  show FILE.vhl NAME [--json]\n"
        "      Every figure of the design sheet of the design NAME (tonnages, speeds, armor per\n"
        "      location, internal structure, free tons, the items with their locations, ammunition\n"
        "      and cargo), its cost and its combat statistics, as aligned text or as JSON.\n"
        "\n"
        "  check FILE.vhl [NAME...]\n"
        "      Runs the construction rules on each named design, or on every design, and prints\n"
        "      what is wrong with each one that fails, including stored items that the weapon data\n"
        "      no longer holds.\n"
        "\n"
        "  export FILE.vhl (NAME...|--all) --to OUT [--sheet record|cost] [--format pdf|png] [--one-file]\n"
        "      Draws the record sheet (the default) or the cost sheet of each design.\n"
        "      --to OUT     a folder (made when missing) that gets one file per design, named\n"
        "                   \"NAME (TONS t, BASE).pdf\"; characters a file name cannot hold become\n"
        "                   \"_\" and a second file of the same name is numbered \" (2)\"\n"
        "      --sheet      record (the default) or cost\n"
        "      --format     pdf (the default) or png: one image per page at 150 dpi, named as\n"
        "                   above with \" pN\" (the page number) before \".png\"\n"
        "      --one-file   OUT is one PDF file with the pages of every design\n"
        "      --all        every design in the file\n"
        "\n"
        "A NAME matches the stored names without regard to letter case or surrounding blanks; a name\n"
        "stored for both bases or several tonnages takes every match, and each is listed on standard\n"
        "error. An argument after \"--\" is a name even when it begins with \"-\".\n"
        "Long runs show their progress on standard error. Ctrl-C stops at once and leaves only\n"
        "complete files behind. Export never writes over the file it reads, the weapon data file,\n"
        "a symbolic link or a file that is not a sheet of the chosen format.\n"
        "\n"
        "Options of every command:\n"
        "  -h, --help   this text\n"
        "  --version    the program's version\n"
        "\n"
        "Exit status: 0 success, 1 a design failed its check or could not be read or exported, 2 a\n"
        "usage error, a file that cannot be read or written, or output that cannot be written,\n"
        "130 stopped by Ctrl-C, 143 stopped by SIGTERM.\n");
}
