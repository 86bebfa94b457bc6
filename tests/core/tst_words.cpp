/*
 * Tests the word and text helpers. zGetWord and zCountWords split a line at a separator, with
 * optional quoting; zReplace substitutes every match; zPadLeft and zPadRight widen text with
 * blanks; and zElapsedText spells out a count of seconds. Each helper has a data table and one
 * checking slot. Two further slots check how counting and reading combine, and that the caller's
 * text is the same after both calls.
 */
#include "library/Words.h"

#include <QtTest>

class TestWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void getWord_data();
    void getWord();
    void countWords_data();
    void countWords();
    void readsEveryCountedWord();
    void callerTextUnchanged();
    void replace_data();
    void replace();
    void pad_data();
    void pad();
    void elapsed_data();
    void elapsed();
};

// Rows give the index, text, separator, quote mark and expected word. An index past the last word
// expects an error text rather than an empty word, and that text is worded differently in plain
// and quoted mode.
void TestWords::getWord_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QString>("quote");
    QTest::addColumn<QString>("word");

    const QString comma = QStringLiteral(",");
    const QString plain;
    const QString quote = QStringLiteral("\"");
    const QString noSep;
    QTest::newRow("first word trimmed") << 0 << "  Name , Ton " << comma << plain << "Name";
    QTest::newRow("last word trimmed") << 1 << "  Name , Ton " << comma << plain << "Ton";
    // The plain-mode error quotes the text after its outer blanks are trimmed, while the
    // quoted-mode rows below quote it untouched.
    QTest::newRow("past last quotes trimmed text")
        << 2 << "  Name , Ton " << comma << plain << "Word index(2) is invalid for string 'Name , Ton'";
    QTest::newRow("empty between separators") << 1 << "a,,b" << comma << plain << "";
    QTest::newRow("after empty word") << 2 << "a,,b" << comma << plain << "b";
    QTest::newRow("no separator, index 0") << 0 << " Lone " << comma << plain << "Lone";
    QTest::newRow("no separator, index 3")
        << 3 << "Lone" << comma << plain << "Word index(3) is invalid for string 'Lone'";
    QTest::newRow("empty text") << 0 << "" << comma << plain << "";
    QTest::newRow("trailing separator") << 2 << "a,b," << comma << plain << "";
    QTest::newRow("middle word") << 1 << "Laser,Small Laser,LRM 5" << comma << plain << "Small Laser";
    QTest::newRow("tab kept, only blanks trimmed") << 0 << "\tx ,y" << comma << plain << "\tx";
    QTest::newRow("blank separator") << 2 << "one two three"
                                     << " " << plain << "three";
    QTest::newRow("longer separator") << 1 << "a::b::c"
                                      << "::" << plain << "b";
    // A negative index gives an empty word, not the error text that an index past the end gives.
    QTest::newRow("negative index") << -1 << "a,b" << comma << plain << "";
    // An empty separator divides nothing, however far the index reaches.
    QTest::newRow("empty separator") << 5 << "a,b" << noSep << plain
                                     << "Word index(5) is invalid for string 'a,b'";
    QTest::newRow("empty separator, far index")
        << 100000 << "a" << noSep << plain << "Word index(100000) is invalid for string 'a'";
    // With a single quote as the quote mark, the row expects plain splitting, so the double quotes
    // stay part of the word.
    QTest::newRow("any other quote text is plain") << 1 << "\"a\",\"b\"" << comma << "'"
                                                   << "\"b\"";

    // In quoted mode a word is what lies between a pair of quote marks, kept with its inner
    // blanks, and a separator inside the quotes does not split it.
    QTest::newRow("quoted second word") << 1 << "\"Alpha\",\"Be ta\",\"Gamma\"" << comma << quote << "Be ta";
    QTest::newRow("quoted word not trimmed") << 0 << "\" a \",\"b\"" << comma << quote << " a ";
    QTest::newRow("quoted holds separator") << 1 << "\"a,b\",\"c\"" << comma << quote << "c";
    QTest::newRow("quoted past last")
        << 2 << "\"a\",\"b\"" << comma << quote << "Invalid word index (2) on string : '\"a\",\"b\"'";
    // With no quote marks in the text, even index 0 finds nothing and gives an empty text, not the
    // error.
    QTest::newRow("no quotes in quoted mode") << 0 << "a,b" << comma << quote << "";
    // A missing closing quote leaves the second word unreadable, so index 1 already gives the
    // error.
    QTest::newRow("quoted unclosed") << 1 << "\"a\",\"b" << comma << quote
                                     << "Invalid word index (1) on string : '\"a\",\"b'";
}

void TestWords::getWord() {
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, sep);
    QFETCH(QString, quote);
    QFETCH(QString, word);
    QCOMPARE(zGetWord(index, text, sep, quote), word);
}

// In plain mode the expected count is the highest index zGetWord can read, which is the number of
// separators: three words split by commas count 2. In quoted mode the rows expect the number of
// quoted words instead, so three quoted words count 3.
void TestWords::countWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QString>("quote");
    QTest::addColumn<int>("count");

    QTest::newRow("three words by comma") << "a,b,c"
                                          << ","
                                          << "" << 2;
    QTest::newRow("two words by blank") << "a b"
                                        << " "
                                        << "" << 1;
    // Blanks at both ends are trimmed before counting, so only the blank between a and b counts.
    QTest::newRow("outer blanks trimmed") << "  a b  "
                                          << " "
                                          << "" << 1;
    QTest::newRow("one word") << "a"
                              << ","
                              << "" << 0;
    QTest::newRow("empty text") << ""
                                << " "
                                << "" << 0;
    // Empty words count like any other: "a,,b," has three commas and counts 3.
    QTest::newRow("empty words counted") << "a,,b,"
                                         << ","
                                         << "" << 3;
    QTest::newRow("three quoted words") << "\"a\",\"b b\",\"c\""
                                        << ","
                                        << "\"" << 3;
    QTest::newRow("quoted word holding separator") << "\"a,b\",\"c\""
                                                   << ","
                                                   << "\"" << 2;
    QTest::newRow("no quotes in quoted mode") << "a,b"
                                              << ","
                                              << "\"" << 0;
}

void TestWords::countWords() {
    QFETCH(QString, text);
    QFETCH(QString, sep);
    QFETCH(QString, quote);
    QFETCH(int, count);
    QCOMPARE(zCountWords(text, sep, quote), count);
}

// The stored equipment lists are read as words 0 to the count inclusive, and the defaults
// differ: a blank for counting, a comma for reading.
void TestWords::readsEveryCountedWord() {
    // Blanks after a comma are trimmed from each word read, so " LRM 10" reads as "LRM 10".
    const QString stored = QStringLiteral("Medium Laser, LRM 10,Ammo");
    // The count 2 is the last index, which is why the loop below runs up to it inclusive.
    const int last = zCountWords(stored, QStringLiteral(","));
    QCOMPARE(last, 2);
    QStringList words;
    for (int n = 0; n <= last; ++n)
        words << zGetWord(n, stored);
    QCOMPARE(words, QStringList({"Medium Laser", "LRM 10", "Ammo"}));

    // Without a separator argument, counting splits at blanks: "a,b c" holds one blank, so the
    // count is 1.
    QCOMPARE(zCountWords(QStringLiteral("a,b c")), 1);
    // Without a separator argument, reading splits at commas: word 1 of "a b,c" is "c".
    QCOMPARE(zGetWord(1, QStringLiteral("a b,c")), QStringLiteral("c"));
}

// Calls both helpers on a const text, then checks that it still equals the copy taken before the
// calls.
void TestWords::callerTextUnchanged() {
    const QString text = QStringLiteral("  x , y  ");
    const QString copy = text;
    zGetWord(1, text);
    zCountWords(text, QStringLiteral(","));
    QCOMPARE(text, copy);
}

void TestWords::replace_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("result");

    QTest::newRow("every comma") << "a,b,c,"
                                 << ","
                                 << ";"
                                 << "a;b;c;";
    QTest::newRow("none found") << "abc"
                                << ","
                                << ";"
                                << "abc";
    QTest::newRow("removed") << "1,000,000"
                             << ","
                             << ""
                             << "1000000";
    QTest::newRow("longer replacement") << "a,b"
                                        << ","
                                        << ", "
                                        << "a, b";
    // The replacement is not searched again, so the run ends with each comma turned into two
    // exactly once.
    QTest::newRow("replacement holds find") << "a,b,c"
                                            << ","
                                            << ",,"
                                            << "a,,b,,c";
    QTest::newRow("replacement is find") << ",x,"
                                         << ","
                                         << ","
                                         << ",x,";
    // An empty find text leaves the text as it is, rather than inserting the replacement between
    // characters.
    QTest::newRow("empty find") << "abc"
                                << ""
                                << "x"
                                << "abc";
    QTest::newRow("empty text") << ""
                                << ","
                                << ";"
                                << "";
}

void TestWords::replace() {
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, result);
    QCOMPARE(zReplace(text, find, replacement), result);
}

// Both pads add blanks up to the width. Text already at or past the width, and any negative width,
// come back unchanged.
void TestWords::pad_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");

    QTest::newRow("shorter") << "ab" << 5 << "   ab"
                             << "ab   ";
    QTest::newRow("empty") << "" << 3 << "   "
                           << "   ";
    QTest::newRow("exact width unchanged") << "abc" << 3 << "abc"
                                           << "abc";
    QTest::newRow("longer unchanged") << "abcdef" << 3 << "abcdef"
                                      << "abcdef";
    QTest::newRow("negative width") << "ab" << -4 << "ab"
                                    << "ab";
}

void TestWords::pad() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QCOMPARE(zPadLeft(text, width), left);
    QCOMPARE(zPadRight(text, width), right);
}

// A zero unit shows in some places but not others: 60 gives "1 mins 0 secs", yet once hours show,
// a zero minute count is dropped, so 3600 gives "1 hours 0 secs". Seconds always show, and the
// unit names stay plural for one.
void TestWords::elapsed_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0 << "0 secs";
    QTest::newRow("59") << 59 << "59 secs";
    QTest::newRow("60") << 60 << "1 mins 0 secs";
    QTest::newRow("125") << 125 << "2 mins 5 secs";
    QTest::newRow("3599") << 3599 << "59 mins 59 secs";
    QTest::newRow("3600") << 3600 << "1 hours 0 secs";
    QTest::newRow("hour and 5") << 3605 << "1 hours 5 secs";
    QTest::newRow("hour, 2 mins and 5") << 3725 << "1 hours 2 mins 5 secs";
    QTest::newRow("hour and one minute") << 3660 << "1 hours 1 mins 0 secs";
    // 90061 = 25 × 3600 + 61. Hours never roll over into a larger unit, which leaves 25 hours, 1
    // min and 1 sec.
    QTest::newRow("many hours") << 90061 << "25 hours 1 mins 1 secs";
}

void TestWords::elapsed() {
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(zElapsedText(seconds), text);
}

QTEST_GUILESS_MAIN(TestWords)
#include "tst_words.moc"
