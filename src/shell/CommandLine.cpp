/*
 * Turns the arguments after the program's name into a CommandLine, or throws UsageError with a
 * one-line reason. parse scans first for help and version, then reads the command word. It then
 * sorts the remaining arguments into options and positional ones, checking each option against the
 * static rule table. Checks that hold for every command come next, and the command's own checks
 * come last. Every refusal goes through usage(), so parse either returns a complete line or leaves
 * by exception.
 */
#include "shell/CommandLine.h"

#include <QHash>

namespace {

using Command = CommandLine::Command;

// One option's rule: its exact spelling, whether a value must follow it, and the commands that
// accept it.
struct OptionRule {
    QString name;
    bool takesValue;
    QList<Command> commands; // where it may appear
};

// Built once on first call and kept for the program's life, so pointers into it stay valid. Names
// are unique, so the order of entries does not matter to findOption.
const QList<OptionRule>& optionRules() {
    static const QList<OptionRule> rules = {
        {QStringLiteral("--json"), false, {Command::List, Command::Show, Command::Compare}},
        {QStringLiteral("--sort"), true, {Command::List}},
        {QStringLiteral("--all"), false, {Command::Export}},
        {QStringLiteral("--to"), true, {Command::Export}},
        {QStringLiteral("--sheet"), true, {Command::Export}},
        {QStringLiteral("--format"), true, {Command::Export}},
        {QStringLiteral("--one-file"), false, {Command::Export}},
        {QStringLiteral("--paper"), true, {Command::Export}},
        {QStringLiteral("--replace"), false, {Command::Import}},
        {QStringLiteral("--quiet"),
         false,
         {Command::List, Command::Show, Command::Check, Command::Export, Command::Import, Command::Compare}},
    };
    return rules;
}

// Compares whole names only, so "--js" matches nothing rather than "--json". Returns nullptr for
// an unknown name.
const OptionRule* findOption(const QString& name) {
    for (const OptionRule& rule : optionRules())
        if (rule.name == name) return &rule;
    return nullptr;
}

// The word used in messages. Only the six commands reached after the command word is read are
// named here; the others give an empty string.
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
    case Command::Import:
        return QStringLiteral("import");
    case Command::Compare:
        return QStringLiteral("compare");
    default:
        return QString();
    }
}

// Being [[noreturn]] lets callers such as choice return a value after a failed check without
// another return path.
[[noreturn]] void usage(const QString& text) {
    throw UsageError{text};
}

// One of the words allowed for an option, as its index in words.
int choice(const QString& option, const QString& value, const QStringList& words) {
    // Callers cast the index to an enum whose values are in the same order as words. For example,
    // --sort tons gives index 2, which becomes Sort::Tons. The error lists the allowed words
    // joined by "|".
    const int index = words.indexOf(value);
    if (index < 0) usage(QStringLiteral("%1 takes %2, not \"%3\"").arg(option, words.join(u'|'), value));
    return index;
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine line;
    // No arguments at all leaves the command as Windows.
    if (arguments.isEmpty()) return line;

    // Help and version win over everything else, wherever they stand before "--".
    for (const QString& argument : arguments) {
        // The scan covers the command word too, so "kestrum --help" and even "kestrum nosuch
        // --help" give help. It stops at "--", so a name "--help" written after "--" stays a name.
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

    // The first argument must be one of the six words, matched exactly and with letter case.
    const QString& word = arguments.first();
    static const QHash<QString, Command> commands = {
        {QStringLiteral("list"), Command::List},     {QStringLiteral("show"), Command::Show},
        {QStringLiteral("check"), Command::Check},   {QStringLiteral("export"), Command::Export},
        {QStringLiteral("import"), Command::Import}, {QStringLiteral("compare"), Command::Compare}};
    if (!commands.contains(word)) usage(QStringLiteral("unknown command \"%1\"").arg(word));
    line.command = commands.value(word);

    QStringList positional;
    QHash<QString, QString> seen;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Anything after "--", anything not starting with "-", and a lone "-" are positional. The
        // "-" in "--to -" never reaches this branch, because the option consumes it below.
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
        // Splits at the first "=": "--sort=a=b" gives the name "--sort" and the value "a=b".
        // "--to=" gives an empty inline value, which is accepted here and refused later for --to.
        if (const qsizetype eq = argument.indexOf(u'='); eq > 0) {
            name = argument.left(eq);
            value = argument.mid(eq + 1);
            hasInlineValue = true;
        }
        const OptionRule* rule = findOption(name);
        if (!rule) usage(QStringLiteral("unknown option \"%1\"").arg(name));
        // The option must belong to this command. This check comes before the duplicate check, so
        // a misplaced option is reported as such even when repeated.
        if (!rule->commands.contains(line.command))
            usage(QStringLiteral("%1 is not an option of %2").arg(name, commandWord(line.command)));
        // A second use is refused even when it carries the same value.
        if (seen.contains(name)) usage(QStringLiteral("%1 is given twice").arg(name));
        // Without "=", a value option takes the next argument whatever it is, even one starting
        // with "-". The ++i keeps that argument out of the positional list.
        if (rule->takesValue && !hasInlineValue) {
            if (i + 1 >= arguments.size()) usage(QStringLiteral("%1 needs a value").arg(name));
            value = arguments.at(++i);
        } else if (!rule->takesValue && hasInlineValue) {
            usage(QStringLiteral("%1 takes no value").arg(name));
        }
        // Flags are stored with an empty value; for them only the key's presence is read later.
        seen.insert(name, value);
    }

    // The first positional argument is the database, and the rest are design names.
    if (positional.isEmpty())
        usage(QStringLiteral("%1 needs a vehicle database file").arg(commandWord(line.command)));
    line.file = positional.takeFirst();
    if (line.file.isEmpty()) usage(QStringLiteral("the vehicle database file name is empty"));
    line.names = positional;
    // A name made only of blanks is refused.
    for (const QString& name : std::as_const(line.names))
        if (name.trimmed().isEmpty()) usage(QStringLiteral("a design name is empty"));

    line.json = seen.contains(QStringLiteral("--json"));
    line.quiet = seen.contains(QStringLiteral("--quiet"));
    // --sort is accepted by List only, so only a list line can get a sort other than Type.
    if (seen.contains(QStringLiteral("--sort")))
        line.sort = static_cast<Sort>(
            choice(QStringLiteral("--sort"), seen.value(QStringLiteral("--sort")),
                   {QStringLiteral("type"), QStringLiteral("name"), QStringLiteral("tons")}));

    // Per-command checks run after the common ones. Check accepts any number of names, so it has
    // none here.
    switch (line.command) {
    case Command::List:
        if (!line.names.isEmpty()) usage(QStringLiteral("list takes no design names"));
        break;
    case Command::Show:
        if (line.names.size() != 1) usage(QStringLiteral("show needs exactly one design name"));
        break;
    case Command::Check:
        break;
    case Command::Compare:
        if (line.names.isEmpty()) usage(QStringLiteral("compare needs the names of the designs to compare"));
        break;
    case Command::Import:
        if (line.names.size() != 1)
            usage(QStringLiteral("import needs one design file after the vehicle database"));
        // Import's single extra argument is the design file. It is moved out of names, which ends
        // empty.
        line.designFile = line.names.takeFirst();
        line.replace = seen.contains(QStringLiteral("--replace"));
        break;
    case Command::Export: {
        line.all = seen.contains(QStringLiteral("--all"));
        if (line.all && !line.names.isEmpty())
            usage(QStringLiteral("export takes design names or --all, not both"));
        if (!line.all && line.names.isEmpty()) usage(QStringLiteral("export needs design names or --all"));
        // A missing --to and an empty one ("--to=") are separate errors.
        if (!seen.contains(QStringLiteral("--to"))) usage(QStringLiteral("export needs --to OUT"));
        line.out = seen.value(QStringLiteral("--to"));
        if (line.out.isEmpty()) usage(QStringLiteral("--to needs a value"));
        if (seen.contains(QStringLiteral("--sheet")))
            line.sheet =
                static_cast<Sheet>(choice(QStringLiteral("--sheet"), seen.value(QStringLiteral("--sheet")),
                                          {QStringLiteral("record"), QStringLiteral("cost")}));
        if (seen.contains(QStringLiteral("--format")))
            line.format = static_cast<Format>(
                choice(QStringLiteral("--format"), seen.value(QStringLiteral("--format")),
                       {QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("json")}));
        // Paper::Locale is 0 and has no word, hence the 1 +: "a4" gives index 1, and 1 + 1 = 2,
        // which is Paper::A4.
        if (seen.contains(QStringLiteral("--paper")))
            line.paper = static_cast<Paper>(1 + choice(QStringLiteral("--paper"),
                                                       seen.value(QStringLiteral("--paper")),
                                                       {QStringLiteral("letter"), QStringLiteral("a4")}));
        line.oneFile = seen.contains(QStringLiteral("--one-file"));
        // format defaults to Pdf, so this fails only with an explicit --format png or json. The
        // message quotes the value the user gave.
        if (line.oneFile && line.format != Format::Pdf)
            usage(QStringLiteral("--one-file writes a PDF file; it cannot be used with --format %1")
                      .arg(seen.value(QStringLiteral("--format"))));
        // This runs after the --one-file check, so "--format json --one-file" is reported for
        // --one-file.
        if (line.format == Format::Json) {
            for (const char* sheetOption : {"--sheet", "--paper"})
                if (seen.contains(QLatin1String(sheetOption)))
                    usage(QStringLiteral("%1 is for sheets; it cannot be used with --format json")
                              .arg(QLatin1String(sheetOption)));
        }
        // Standard output can hold only one file. PNG, which writes one file per page, is refused,
        // and PDF is turned into --one-file. JSON is left as it is, already being a single file.
        if (line.toStandardOutput()) {
            if (line.format == Format::Png)
                usage(QStringLiteral("--to - writes one PDF file or a design file; it cannot be used with "
                                     "--format png"));
            if (line.format == Format::Pdf) line.oneFile = true;
        }
        break;
    }
    default:
        break;
    }
    return line;
}

// Built from the KESTRUM_VERSION_* macros, and ends with a newline.
QString CommandLine::versionText() {
    return QStringLiteral("Vehicle Kestrum %1.%2.%3\n")
        .arg(KESTRUM_VERSION_MAJOR)
        .arg(KESTRUM_VERSION_MINOR)
        .arg(KESTRUM_VERSION_PATCH);
}

// A fixed text: the option table and the checks in parse are not derived from it, so a change to
// either leaves this text as it was.
QString CommandLine::helpText() {
    return QStringLiteral(
        "Usage: kestrum                     start the program with its windows\n"
        "       kestrum FILE.vhl            start the windows with that vehicle database open\n"
        "       kestrum COMMAND FILE.vhl [ARGUMENTS] [OPTIONS]\n"
        "\n"
        "Without arguments the program opens its windows. With a command it opens none, needs no\n"
        "display, reads the weapon data file beside the program and the vehicle database FILE.vhl,\n"
        "and writes its results to standard output and its messages to standard error, each message\n"
        "beginning with \"kestrum: \". Only import changes FILE.vhl. It reads and writes no settings\n"
        "and leaves the program's log alone.\n"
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
        "      and cargo), its cost and its combat statistics, as aligned text or as JSON: always\n"
        "      an array with one entry per design matched, each the design as a design file holds\n"
        "      it with its \"figures\", \"equipment\" and \"damageByRange\" beside it.\n"
        "\n"
        "  compare FILE.vhl NAME NAME... [--json]\n"
        "      The designs side by side, one column each: every figure of the design sheet, the\n"
        "      cost and the combat statistics as show gives them, then the weapons and equipment by\n"
        "      name with how many each design carries (ammunition and cargo in tons). A row whose\n"
        "      columns differ begins with \"*\"; \"-\" stands where a design has no such figure.\n"
        "      The names must match two or more designs.\n"
        "      --json   an object with the \"designs\" compared and the \"rows\", each with its\n"
        "               \"section\", \"key\", \"label\", \"unit\", \"values\" (one per design, null\n"
        "               where it has no such figure) and \"differs\"\n"
        "\n"
        "  check FILE.vhl [NAME...]\n"
        "      Runs the construction rules on each named design, or on every design, and prints\n"
        "      what is wrong with each one that fails, including stored items that the weapon data\n"
        "      no longer holds.\n"
        "\n"
        "  export FILE.vhl (NAME...|--all) --to OUT [--sheet record|cost] [--format pdf|png|json]\n"
        "         [--one-file] [--paper letter|a4]\n"
        "      Draws the record sheet (the default) or the cost sheet of each design, or writes the\n"
        "      designs to a design file (--format json) that import reads.\n"
        "      --to OUT     a folder (made when missing) that gets one file per design, named\n"
        "                   \"NAME (TONS t, BASE).pdf\"; characters a file name cannot hold become\n"
        "                   \"_\" and a second file of the same name is numbered \" (2)\".\n"
        "                   With --one-file or --format json, OUT is the one file written; \"--to -\"\n"
        "                   writes it to standard output\n"
        "      --sheet      record (the default) or cost\n"
        "      --format     pdf (the default); png: one image per page at 150 dpi, named as above\n"
        "                   with \" pN\" (the page number) before \".png\"; json: a design file\n"
        "      --one-file   OUT is one PDF file with the pages of every design\n"
        "      --paper      the paper of the sheets; by default that of the locale, as the print\n"
        "                   dialog offers it (Letter in the United States and Canada, A4 in most of\n"
        "                   the world). Each PDF file is titled with its design's name.\n"
        "      --all        every design in the file\n"
        "\n"
        "  import FILE.vhl DESIGNS.json [--replace]\n"
        "      Stores every design of a design file in FILE.vhl, all in one step. The file is\n"
        "      checked whole first: a design with a wrong field or an item the weapon data lacks\n"
        "      refuses the file, naming the design and the field, and nothing is written.\n"
        "      --replace    a design stored under the same name and base is replaced; without it\n"
        "                   such a design is an error and nothing is written\n"
        "\n"
        "A NAME matches the stored names without regard to letter case or surrounding blanks, and\n"
        "takes shell wildcards, matched against whole names: 'Fal*', '*Mk II', 'W?sp', '[AB]*'\n"
        "(quote them, so the shell leaves them alone). A plain name stored for both bases or several\n"
        "tonnages takes every match, and each is listed on standard error. An argument after \"--\" is\n"
        "a name even when it begins with \"-\".\n"
        "Long runs show their progress on standard error. Ctrl-C stops at once and leaves only\n"
        "complete files behind. Export never writes over the file it reads, the weapon data file,\n"
        "a symbolic link or a file that is not a sheet or design file of the chosen format.\n"
        "\n"
        "Options of every command:\n"
        "  --quiet      no progress and no notes; errors are still shown\n"
        "  -h, --help   this text\n"
        "  --version    the program's version\n"
        "\n"
        "Exit status: 0 success (also a list of an empty database); 1 a design failed its check or\n"
        "could not be read or exported, or there was nothing to export; 2 a usage error, a file that\n"
        "cannot be read or written, a design file that is refused, a design that import would\n"
        "replace without --replace, or output that cannot be written; 130 stopped by Ctrl-C, 143\n"
        "stopped by SIGTERM.\n");
}
