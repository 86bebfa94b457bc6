/*
 * Exercises the command-line side of the program. CommandLine::parse turns an argument list into a
 * command, a database file, design names and options, or throws UsageError with a one-line text,
 * and helpText must mention every command and option. ExportNames builds export file names and
 * numbers clashing ones, keeping state between take calls. CommandLineText escapes control
 * characters and measures and pads text by terminal columns. Progress writes its counts either as
 * log lines or as one redrawn bar; both are written to a temporary file and read back.
 */
#include "shell/CommandLine.h"
#include "shell/CommandLineText.h"
#include "shell/ExportNames.h"
#include "shell/Progress.h"

#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

using Command = CommandLine::Command;
// The macro lets Command be a column type of the QTest data tables below; addColumn<Command> needs
// it.
Q_DECLARE_METATYPE(CommandLine::Command)

class tst_CommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parsesCommands_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("names");
        // clang-format off
        QTest::newRow("nothing: windows")   << QStringList{}                                          << Command::Windows << "" << QStringList{};
        // --help wins whatever surrounds it: this export lacks names and would otherwise be
        // refused.
        QTest::newRow("help wins")          << QStringList{"export", "--to", "x", "--help"}           << Command::Help    << "" << QStringList{};
        QTest::newRow("short help")         << QStringList{"-h"}                                      << Command::Help    << "" << QStringList{};
        QTest::newRow("version")            << QStringList{"--version"}                               << Command::Version << "" << QStringList{};
        QTest::newRow("list")               << QStringList{"list", "a.vhl"}                           << Command::List    << "a.vhl" << QStringList{};
        QTest::newRow("show one name")      << QStringList{"show", "a.vhl", "Hunter II"}              << Command::Show    << "a.vhl" << QStringList{"Hunter II"};
        QTest::newRow("check all")          << QStringList{"check", "a.vhl"}                          << Command::Check   << "a.vhl" << QStringList{};
        QTest::newRow("check names")        << QStringList{"check", "a.vhl", "A", "B"}                << Command::Check   << "a.vhl" << QStringList{"A", "B"};
        // After "--" every word is a name, even those that look like options.
        QTest::newRow("name after --")      << QStringList{"check", "a.vhl", "--", "-Dash", "--help"} << Command::Check   << "a.vhl" << QStringList{"-Dash", "--help"};
        QTest::newRow("export names")       << QStringList{"export", "a.vhl", "A", "--to=out"}        << Command::Export  << "a.vhl" << QStringList{"A"};
        // A wildcard pattern stays a name as typed.
        QTest::newRow("export a pattern")   << QStringList{"export", "a.vhl", "Fal*", "--to=out"}     << Command::Export  << "a.vhl" << QStringList{"Fal*"};
        // The import's second word is the design file, not a name, so names stays empty;
        // readsOptions checks designFile.
        QTest::newRow("import")             << QStringList{"import", "a.vhl", "d.json", "--replace"}  << Command::Import  << "a.vhl" << QStringList{};
        QTest::newRow("compare")            << QStringList{"compare", "a.vhl", "A", "B*", "--json"}   << Command::Compare << "a.vhl" << QStringList{"A", "B*"};
        // clang-format on
    }
    void parsesCommands() {
        QFETCH(QStringList, arguments);
        QFETCH(Command, command);
        QFETCH(QString, file);
        QFETCH(QStringList, names);
        const CommandLine line = CommandLine::parse(arguments);
        QCOMPARE(line.command, command);
        QCOMPARE(line.file, file);
        QCOMPARE(line.names, names);
    }

    void readsOptions() {
        // Option values come either as the next word or after "=", as "--sort tons" and "--to=out"
        // show.
        const CommandLine list = CommandLine::parse({"list", "a.vhl", "--sort", "tons", "--json"});
        QCOMPARE(list.sort, CommandLine::Sort::Tons);
        QVERIFY(list.json);
        // Without --sort a list is sorted by type.
        QCOMPARE(CommandLine::parse({"list", "a.vhl"}).sort, CommandLine::Sort::Type);

        const CommandLine all = CommandLine::parse(
            {"export", "a.vhl", "--all", "--to", "out dir", "--sheet=cost", "--format", "png"});
        QVERIFY(all.all);
        QCOMPARE(all.out, QString("out dir"));
        QCOMPARE(all.sheet, CommandLine::Sheet::Cost);
        QCOMPARE(all.format, CommandLine::Format::Png);
        QVERIFY(!all.oneFile);
        const CommandLine one =
            CommandLine::parse({"export", "a.vhl", "--all", "--one-file", "--to", "x.pdf"});
        QVERIFY(one.oneFile);
        // Without --sheet, --format or --paper an export takes the record sheet, PDF and the
        // locale's paper size.
        QCOMPARE(one.sheet, CommandLine::Sheet::Record);
        QCOMPARE(one.format, CommandLine::Format::Pdf);
        QCOMPARE(one.paper, CommandLine::Paper::Locale);
        QVERIFY(!one.quiet);

        // "--to -" is standard output: one PDF file, or the design file.
        const CommandLine piped =
            CommandLine::parse({"export", "a.vhl", "A", "--to", "-", "--paper", "a4", "--quiet"});
        // "--to -" sets oneFile by itself, without --one-file.
        QVERIFY(piped.toStandardOutput() && piped.oneFile && piped.quiet);
        QCOMPARE(piped.paper, CommandLine::Paper::A4);
        const CommandLine json =
            CommandLine::parse({"export", "a.vhl", "A", "--format", "json", "--to", "a.json"});
        QCOMPARE(json.format, CommandLine::Format::Json);
        // A JSON export to a named file keeps oneFile off.
        QVERIFY(!json.oneFile);

        const CommandLine import = CommandLine::parse({"import", "a.vhl", "d.json"});
        QCOMPARE(import.designFile, QString("d.json"));
        QVERIFY(!import.replace);
        QVERIFY(CommandLine::parse({"import", "a.vhl", "d.json", "--replace"}).replace);
    }

    void refusesBadCommandLines_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        // clang-format off
        QTest::newRow("unknown command")     << QStringList{"lst", "a.vhl"}                          << "unknown command";
        QTest::newRow("no file")             << QStringList{"list"}                                  << "needs a vehicle database";
        QTest::newRow("unknown option")      << QStringList{"list", "a.vhl", "--colour"}             << "unknown option";
        QTest::newRow("option of another")   << QStringList{"check", "a.vhl", "--json"}              << "not an option of check";
        QTest::newRow("bad sort word")       << QStringList{"list", "a.vhl", "--sort", "weight"}     << "--sort takes type|name|tons";
        QTest::newRow("sort without value")  << QStringList{"list", "a.vhl", "--sort"}               << "needs a value";
        QTest::newRow("flag with value")     << QStringList{"list", "a.vhl", "--json=yes"}           << "takes no value";
        QTest::newRow("twice")               << QStringList{"list", "a.vhl", "--json", "--json"}     << "given twice";
        QTest::newRow("list with names")     << QStringList{"list", "a.vhl", "Hunter"}               << "takes no design names";
        QTest::newRow("show without name")   << QStringList{"show", "a.vhl"}                         << "exactly one design name";
        QTest::newRow("show two names")      << QStringList{"show", "a.vhl", "A", "B"}               << "exactly one design name";
        QTest::newRow("blank name")          << QStringList{"check", "a.vhl", "  "}                  << "name is empty";
        QTest::newRow("export no names")     << QStringList{"export", "a.vhl", "--to", "o"}          << "design names or --all";
        QTest::newRow("export both")         << QStringList{"export", "a.vhl", "A", "--all", "--to", "o"} << "not both";
        QTest::newRow("export without --to") << QStringList{"export", "a.vhl", "--all"}              << "needs --to";
        QTest::newRow("empty --to")          << QStringList{"export", "a.vhl", "--all", "--to="}     << "--to needs a value";
        QTest::newRow("png in one file")     << QStringList{"export", "a.vhl", "--all", "--to", "o", "--one-file", "--format", "png"} << "cannot be used with --format png";
        QTest::newRow("png to output")       << QStringList{"export", "a.vhl", "--all", "--to", "-", "--format", "png"} << "cannot be used with --format png";
        QTest::newRow("bad paper")           << QStringList{"export", "a.vhl", "--all", "--to", "o", "--paper", "legal"} << "--paper takes letter|a4";
        QTest::newRow("paper for JSON")      << QStringList{"export", "a.vhl", "--all", "--to", "o", "--format", "json", "--paper", "a4"} << "--paper is for sheets";
        QTest::newRow("import without file") << QStringList{"import", "a.vhl"}                       << "needs one design file";
        QTest::newRow("compare no names")    << QStringList{"compare", "a.vhl", "--json"}            << "compare needs the names";
        QTest::newRow("sort on compare")     << QStringList{"compare", "a.vhl", "A", "B", "--sort", "name"} << "not an option of compare";
        QTest::newRow("import two files")    << QStringList{"import", "a.vhl", "a.json", "b.json"}   << "needs one design file";
        QTest::newRow("replace on export")   << QStringList{"export", "a.vhl", "--all", "--to", "o", "--replace"} << "not an option of export";
        // clang-format on
    }
    void refusesBadCommandLines() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        // parse must throw; reaching QFAIL means the arguments were accepted.
        try {
            CommandLine::parse(arguments);
            QFAIL("accepted");
        } catch (const UsageError& error) {
            QVERIFY2(error.text.contains(says), qPrintable(error.text));
            // The error text must fit on one line, with no line break.
            QVERIFY(!error.text.contains(u'\n'));
        }
    }

    void helpDescribesEveryCommandAndOption() {
        const QString help = CommandLine::helpText();
        for (const char* word :
             {"list",    "show",      "check",      "export",  "--sort", "--json",    "--to",
              "--sheet", "--format",  "--one-file", "--all",   "--help", "--version", "Exit status",
              "import",  "--replace", "--quiet",    "--paper", "--to -", "json",      "wildcards"})
            QVERIFY2(help.contains(QLatin1String(word)), word);
        // A file manager runs the program with one file, which opens with the windows.
        QVERIFY(help.contains(QRegularExpression(
            QStringLiteral("^ +kestrum FILE\\.vhl +start the windows with that vehicle database open$"),
            QRegularExpression::MultilineOption)));
    }

    void exportNames_data() {
        QTest::addColumn<QStringList>("designs"); // name|tons|base per design, in order
        QTest::addColumn<QStringList>("files");
        // clang-format off
        QTest::newRow("plain")            << QStringList{"Hunter|60|Clan"}                   << QStringList{"Hunter (60 t, Clan).pdf"};
        QTest::newRow("forbidden chars")  << QStringList{"A/B:C*D?\"E<F>G\\H\tI|20|IS"}      << QStringList{"A_B_C_D__E_F_G_H_I (20 t, IS).pdf"};
        // Only the first of the two dots is replaced, so the file name no longer starts with a
        // dot.
        QTest::newRow("leading dot")      << QStringList{"..|5|IS"}                           << QStringList{"_. (5 t, IS).pdf"};
        // "A/B" and "A:B" both become "A_B", so the second gets " (2)"; "a_b" counts as a third
        // clash and gets " (3)", so case does not tell names apart.
        QTest::newRow("clash numbered")   << QStringList{"A/B|20|IS", "A:B|20|IS", "a_b|20|IS"} << QStringList{"A_B (20 t, IS).pdf", "A_B (20 t, IS) (2).pdf", "a_b (20 t, IS) (3).pdf"};
        // Letters outside ASCII stay as they are.
        QTest::newRow("non-ASCII kept")   << QStringList{"Übermensch ñ|35|IS"}                << QStringList{"Übermensch ñ (35 t, IS).pdf"};
        // clang-format on
    }
    void exportNames() {
        QFETCH(QStringList, designs);
        QFETCH(QStringList, files);
        // One ExportNames remembers the names it handed out, so clash numbers appear only because
        // every design of a row goes through the same instance.
        ExportNames names;
        QStringList got;
        for (const QString& design : designs) {
            const QStringList parts = design.split(u'|');
            got.append(names.take(parts.at(0), parts.at(1), parts.at(2), "pdf"));
        }
        QCOMPARE(got, files);
    }

    void exportNamesOfPagesAndLongNames() {
        ExportNames names;
        // A page number adds " p2" before the extension.
        QCOMPARE(names.take("Hunter", "60", "Clan", "png", 2), QString("Hunter (60 t, Clan) p2.png"));
        // 300 copies of "Ü" take 600 bytes in UTF-8; the name is cut so the file name stays within
        // 255 bytes and still ends with tons, base and extension.
        const QString longName = names.take(QString(300, QChar(0x00DC)), "100", "Clan", "pdf");
        QVERIFY(longName.toUtf8().size() <= 255);
        QVERIFY(longName.endsWith(" (100 t, Clan).pdf"));
    }

    void textShowsControlCharactersEscaped() {
        // Control characters, among them the escape that starts a terminal colour code and the C1
        // character U+009B, come out as backslash escapes, so such a name prints as visible text
        // on one line.
        QCOMPARE(
            CommandLineText::escaped(QString::fromUtf8("Tank\nFake line\t\x1b[31mred\r\x7f \xc2\x9b ok")),
            QString::fromUtf8("Tank\\nFake line\\t\\x1b[31mred\\r\\x7f \\x9b ok"));
        // Letters outside ASCII and emoji are kept as they are.
        QCOMPARE(CommandLineText::escaped(QString::fromUtf8("Über 🚀")), QString::fromUtf8("Über 🚀"));
    }

    void textColumnsAsATerminalShowsThem_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        // clang-format off
        QTest::newRow("plain")                  << QString("Tank")                           << 4;
        // The emoji takes two columns: 4 + 1 + 2 = 7.
        QTest::newRow("emoji outside the BMP")  << QString::fromUtf8("Tank 🚀")              << 7;
        // These letters lie outside the BMP, each a surrogate pair in QString, yet each takes only
        // one column.
        QTest::newRow("narrow outside the BMP") << QString::fromUtf8("𝐀𝐁")                 << 2;
        QTest::newRow("wide CJK")               << QString::fromUtf8("戦車")                 << 4;
        QTest::newRow("combining accent")       << QString::fromUtf8("Pa\u0301nzer")        << 6;
        QTest::newRow("fullwidth letters")      << QString::fromUtf8("ＡＢ")                 << 4;
        // clang-format on
    }
    void textColumnsAsATerminalShowsThem() {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QCOMPARE(CommandLineText::columns(text), columns);
        // fitted pads with spaces up to the width asked for and keeps the text at its start.
        const QString wider = CommandLineText::fitted(text, columns + 3);
        QCOMPARE(CommandLineText::columns(wider), columns + 3);
        QVERIFY(wider.startsWith(text));
    }

    void fittedCutsWithoutSplittingACharacter() {
        // "戦車戦車" is 8 columns; at 5 the third character would need columns 5 and 6, so it is
        // dropped and a space fills column 5.
        QCOMPARE(CommandLineText::fitted(QString::fromUtf8("戦車戦車"), 5), QString::fromUtf8("戦車 "));
        // "A🚀" takes 3 columns; the second rocket would overrun 4, so a space takes its place.
        QCOMPARE(CommandLineText::fitted(QString::fromUtf8("A🚀🚀"), 4), QString::fromUtf8("A🚀 "));
        // A plain cut adds no ellipsis or other mark.
        QCOMPARE(CommandLineText::fitted("Hunter", 3), QString("Hun"));
    }

    void progressWritesALineEveryHundredWhenNotATerminal_data() {
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<QString>("written");
        // clang-format off
        QTest::newRow("a log")          << false << false << "kestrum: 100 of 250 designs\nkestrum: 200 of 250 designs\nkestrum: 250 of 250 designs\n";
        // The quiet flag writes nothing, on a terminal or not.
        QTest::newRow("quiet")          << false << true  << "";
        QTest::newRow("quiet terminal") << true  << true  << "";
        // clang-format on
    }
    void progressWritesALineEveryHundredWhenNotATerminal() {
        QFETCH(bool, terminal);
        QFETCH(bool, quiet);
        QFETCH(QString, written);
        QTemporaryFile file;
        QVERIFY(file.open());
        // The descriptor is duplicated so that fclose closes only the copy and leaves the
        // temporary file's own handle open for reading back.
        std::FILE* out = ::fdopen(dup(file.handle()), "w");
        {
            // Progress is destroyed at the end of this block, before fclose flushes what it wrote.
            Progress progress(250, out, terminal, quiet);
            for (int i = 0; i < 250; ++i)
                progress.step();
            progress.finish();
        }
        std::fclose(out);
        // Writing through the duplicate moved the shared file offset to the end, so reading must
        // start over from the beginning.
        file.seek(0);
        QCOMPARE(QString::fromUtf8(file.readAll()), written);
    }

    void progressRedrawsOneLineOnATerminal() {
        QTemporaryFile file;
        QVERIFY(file.open());
        std::FILE* out = ::fdopen(dup(file.handle()), "w");
        {
            // A terminal, with the quiet flag left at its default.
            Progress progress(3, out, true);
            for (int i = 0; i < 3; ++i)
                progress.step();
            progress.finish();
        }
        std::fclose(out);
        file.seek(0);
        const QString text = QString::fromUtf8(file.readAll());
        // Each drawing of the bar starts with a carriage return that overwrites the last one, and
        // the only line break comes at the end.
        QVERIFY2(text.startsWith("\r[") && text.endsWith("\n") && text.count(u'\n') == 1, qPrintable(text));
        QVERIFY(text.contains("] 3/3"));
        // At 3 of 3 the bar is full: 30 "#" signs.
        QVERIFY(text.contains(QString(30, u'#')));
    }
};

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
