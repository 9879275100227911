// The command line run as a user runs it: the real program in a process of
// its own, with no display to connect to.

#include "patchapplier.h"
#include "codefixture.h"
#include "johtofixture.h"
#include "romfixture.h"
#include "bytes/workingcopy.h"
#include "platform/coreedge.h"
#include "starters/romprofile.h"
#include "starters/stages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a starter's line adds where no place of a ROM holds the starter its
// field replaces: on random bytes, nothing is written.
const QString nowhere = QStringLiteral(", written nowhere: no place of this ROM holds the starter");

// Holds what one run of the program left behind. A default Run stands for a process that did not
// start, crashed or ran out of time.
struct Run
{
    // The tests expect 0, 1 or 2, so a run that came to no normal end fails on its exit code as
    // well.
    int exitCode = -1;
    QString output;
    QString error;
};

// Blocks until the program ends, and reads its two output channels apart, so that a test can tell
// a message on standard error from a line on standard output.
Run runProgram(const QStringList &arguments)
{
    // Being local, the process is killed by its destructor if it still runs when the wait below
    // gives up, so no program outlives its test.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All three must go: a platform plugin named in the tester's own environment, such as
    // offscreen, would let a window application start even without a display and hide that the
    // command line needed one.
    for (const char *display : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(display));
    process.setProcessEnvironment(environment);
    // QUENVALE_PROGRAM must be a string literal from the build. The arguments go to the process as
    // a list, without a shell, so spaces, empty arguments and texts such as "{dir}/red.ips" with
    // its path filled in arrive as they stand.
    process.start(QStringLiteral(QUENVALE_PROGRAM), arguments);
    // The limit is in milliseconds, one minute. waitForFinished() is also false when the program
    // could not be started, and a crashed process has no meaningful exit code, so these cases
    // share the default Run.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // Both channels are decoded as UTF-8, since the expected texts hold é and the gender signs.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The fixture's Gold, as it is and as the core changes it with field texts.
QByteArray goldRom()
{
    return qtBytes(JohtoFixture{}.build()).toByteArray();
}
// The expected bytes come from the same stages that the core offers, run here in the test's
// process. A row that uses them therefore shows that the program hands the right field texts to
// the stages, not that the stages themselves are right.
QByteArray goldChanged(const FieldTexts &texts)
{
    const Bytes gold = JohtoFixture{}.build();
    WorkingCopy rom(gold);
    // The profile is taken from the untouched bytes, while the stages write to the copy. The texts
    // are the species numbers that the command line's names should come to: the row that gives
    // "mew" passes "97" here.
    performStages(rom, profileOf(gold), texts);
    return qtBytes(rom.bytes()).toByteArray();
}

// Builds text as the program prints it, with a newline after each line, the last included: "a" and
// "b" give "a\nb\n". An empty list gives no text at all, not a lone newline. Inside, the parameter
// hides the function's name.
QString lines(const QStringList &lines)
{
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

// The number before the name is the species number in hex, the one in brackets the Pokédex number
// in decimal. The two differ in Red and Blue: Charmander is B0 but No. 004. Rows for both games
// use these lines.
const QString redStarters = lines({"First: B0 Charmander (No. 004)", "Second: B1 Squirtle (No. 007)",
                                   "Third: 99 Bulbasaur (No. 001)"});
// The printed form of the species 54, A5 and 15, which the rows also hand to patched() as bytes.
// It is the same whether the arguments were names or numbers.
const QString newStarters = lines({"First: 54 Pikachu (No. 025)", "Second: A5 Rattata (No. 019)",
                                   "Third: 15 Mew (No. 151)"});

// Lists a folder sorted by name, so a test must give its expected names in that order too.
QStringList entries(const QString &folder)
{
    // Hidden entries are included so that a leftover temporary file is seen. System is needed for
    // a link whose target is missing: the rows without a rom.gb still have link.gb, which QDir
    // would otherwise leave out.
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// What the patch file makes of rom, applied as an emulator applies it; a null
// array when the applier refuses it.
QByteArray appliedPatch(const QByteArray &rom, const QString &patchFile)
{
    const QByteArray patch = readFile(patchFile);
    QString why;
    // The extension picks the format whatever its case, so "red.Ips" is applied as IPS. Any other
    // name goes to the BPS applier, which is where "BLUE.BPS" ends up.
    const std::optional<QByteArray> applied = patchFile.endsWith(QLatin1String(".ips"), Qt::CaseInsensitive)
                                                  ? applyIpsPatch(rom, patch, &why)
                                                  : applyBpsPatch(rom, patch, &why);
    // The reason goes to the test log, because the caller sees just an array that does not match.
    if (!applied)
        qWarning("the patch was refused: %s", qPrintable(why));
    return applied.value_or(QByteArray());
}

} // namespace

// Qt Test calls each test once for every row of the function of the same name with _data, and
// init() before each of these calls, so a row starts in an empty folder and the rows do not depend
// on their order.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void commandLine_data();
    void commandLine();
    void patch_data();
    void patch();
    void patchNotSaved_data();
    void patchNotSaved();
    void randomStarters_data();
    void randomStarters();
    void usageErrors_data();
    void usageErrors();
    void helpAndVersion();

private:
    // Gives a name inside the row's folder without creating or checking anything there.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QStringList withPaths(QStringList arguments) const;

    // Held by pointer because init() puts a new folder in place of the old one, and a
    // QTemporaryDir cannot be assigned. Destroying the old one deletes it with all that the row
    // left in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCommandLine::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // When this fails, Qt Test does not run the test function for the row, so nothing is written
    // to a folder that is not there.
    QVERIFY(m_dir->isValid());
}

// {rom} is rom.gb, {out} out.gb, {link} a link to rom.gb and {dir} the folder.
QStringList TestCommandLine::withPaths(QStringList arguments) const
{
    for (QString &argument : arguments) {
        // The marks are replaced anywhere in a text, not just when they are the whole of it. That
        // serves "{dir}/none/out.gb" as well as whole error messages, which commandLine() passes
        // through here.
        argument.replace(QStringLiteral("{rom}"), path("rom.gb"))
            .replace(QStringLiteral("{out}"), path("out.gb"))
            .replace(QStringLiteral("{link}"), path("link.gb"))
            .replace(QStringLiteral("{dir}"), m_dir->path());
    }
    return arguments;
}

// Each row streams its values in the order of the columns, with matching types. The marks in
// braces are filled in for arguments and error but not for output, so an expected output cannot
// name a path.
void TestCommandLine::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("rom");      // rom.gb before the run; none when null
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");      // all of standard output
    QTest::addColumn<QString>("error");       // all of standard error
    QTest::addColumn<QByteArray>("romAfter"); // null: as it was
    QTest::addColumn<QByteArray>("outAfter"); // null: out.gb is not made

    const QByteArray red = retailRom(GameVersion::Red);
    const QByteArray blue = retailRom(GameVersion::Blue);
    // As long as a retail ROM but not recognised as one, so these rows show that the size alone
    // does not decide.
    const QByteArray other = romImage(retailRomSize);
    const QByteArray shortRom = romImage(0x20000);
    // A null array has a meaning of its own in each of the three byte columns: no rom.gb at all, a
    // ROM left as it was, and no out.gb.
    const QByteArray none;
    // The refusal without --force. Rows that expect it also expect exit code 1, no output and an
    // unchanged ROM.
    const QString warning = QStringLiteral("quenvale: \"{rom}\" does not look like an English Pokémon Red or Blue ROM. "
                                           "Changing it may break the game. Give --force to change it all the same.\n");

    QTest::newRow("show Red") << QStringList{"--show", "{rom}"} << red << 0
                              << "English Pokémon Red\n" + redStarters << "" << none << none;
    QTest::newRow("show Blue") << QStringList{"--show", "{rom}"} << blue << 0
                               << "English Pokémon Blue\n" + redStarters << "" << none << none;
    QTest::newRow("show random bytes") << QStringList{"--show", "{rom}"} << other << 0
                                       << lines({"not English Red or Blue", "Starters: unknown"}) << "" << none << none;
    QTest::newRow("show Red or Blue with another title")
        << QStringList{"--show", "{rom}"} << retailRom(GameVersion::Unknown) << 0
        << "English Pokémon Red or Blue, but the title names neither\n" + redStarters << "" << none << none;
    // Shows that --show reads the starters from the ROM's bytes and does not print a fixed text
    // for each game.
    QTest::newRow("show a changed ROM") << QStringList{"--show", "{rom}"} << patched(red, 0x54, 0xA5, 0x15) << 0
                                        << "English Pokémon Red\n" + newStarters << "" << none << none;
    // Nineteen bytes are overwritten with as many zeros, so every other offset stays put. This
    // place is one a ROM can lack and still be recognised: the starters are shown and the missing
    // place is named.
    QByteArray noChampionMove = red;
    noChampionMove.replace(championMoveOffset, 19, QByteArray(19, '\0'));
    QTest::newRow("show a ROM without a place") << QStringList{"--show", "{rom}"} << noChampionMove << 0
        << "English Pokémon Red\n" + redStarters
            + "Not in this ROM, left as it is: the Champion's room: the move his starter gets\n"
        << "" << none << none;

    // Changed, a ROM whose rival's parties are not all found would be half a
    // game: the balls would give the new starters, the rival his old ones.
    QByteArray noFirstParties = red;
    // Two bytes replace two, so nothing else moves. Unlike the Champion's move above, the loss of
    // this place makes the whole ROM unrecognised.
    noFirstParties.replace(0x3A1FF, 2, QByteArray::fromHex("ff00"));
    QTest::newRow("show a ROM without the rival's first parties")
        << QStringList{"--show", "{rom}"} << noFirstParties << 0
        << lines({"not English Red or Blue", "Starters: unknown", "Not found in it: the rival's first parties"}) << ""
        << none << none;
    // Here the refusal names the place that is missing, where random bytes get the plain warning.
    // Showing the same ROM succeeds with exit code 0; changing it needs --force.
    QTest::newRow("a ROM without the rival's first parties")
        << QStringList{"--starters", "1", "2", "3", "{rom}"} << noFirstParties << 1 << ""
        << QStringLiteral("quenvale: \"{rom}\" does not look like an English Pokémon Red or Blue ROM (its Poké Balls "
                          "are found, but not: the rival's first parties). Changing it may break the game. Give "
                          "--force to change it all the same.\n")
        << none << none;
    // A title that is not the retail one does not stand in the way of a change, and it is still
    // there afterwards, since the expected ROM is built from the retitled one.
    QTest::newRow("a title of its own")
        << QStringList{"--starters", "54", "a5", "15", "{rom}"} << withTitle(red, "RED RESTORED") << 0 << newStarters
        << "" << patched(withTitle(red, "RED RESTORED"), 0x54, 0xA5, 0x15) << none;
    // A plus sign before the digits is accepted and the rest is still hex: "+15" is species 15,
    // Mew, not Pokédex No. 015, which is Beedrill.
    QTest::newRow("hex in place") << QStringList{"--starters", "54", "a5", "+15", "{rom}"} << red << 0 << newStarters
                                  << "" << patched(red, 0x54, 0xA5, 0x15) << none;
    // With code at other offsets, the program has to find the places it changes; fixed offsets
    // would fail this row. The expected ROM is built with the same moves.
    const QList<CodeMove> moves{labMove, trainersMove, route22Move, titleMove, titleBallMove};
    QTest::newRow("Blue built with its code elsewhere")
        << QStringList{"--starters", "pikachu", "rattata", "mew", "{rom}"} << withMoves(blue, moves) << 0 << newStarters
        << "" << patchedWithMoves(blue, moves, 0x54, 0xA5, 0x15) << none;
    QTest::newRow("names to another file")
        << QStringList{"--starters", "pikachu", "rattata", "mew", "--output", "{out}", "{rom}"} << red << 0
        << newStarters << "" << none << patched(red, 0x54, 0xA5, 0x15);
    // Up to two hex digits are read as a species number before any name is tried, so "be" is BE
    // Victreebel, not the start of Beedrill. Three decimal digits are a Pokédex number: "025"
    // gives species 54. The kept starter appears as B0 in the expected bytes.
    QTest::newRow("0 keeps, a two-letter name is hex, a Pokédex number")
        << QStringList{"--starters", "0", "be", "025", "{rom}"} << blue << 0
        << lines({"First: B0 Charmander (No. 004), kept", "Second: BE Victreebel (No. 071)",
                  "Third: 54 Pikachu (No. 025)"})
        << "" << patched(blue, 0xB0, 0xBE, 0x54) << none;
    // "bee" consists of hex digits but is too long for a species number, so it is tried as a name
    // and gives Beedrill, 72. "PIKA" is enough because one name alone begins with it.
    QTest::newRow("start of a name, punctuation, three hex letters")
        << QStringList{"--starters", "PIKA", "Mr. Mime", "bee", "{rom}"} << red << 0
        << lines({"First: 54 Pikachu (No. 025)", "Second: 2A Mr. Mime (No. 122)", "Third: 72 Beedrill (No. 015)"})
        << "" << patched(red, 0x54, 0x2A, 0x72) << none;
    // The sign is what tells the two names apart, 0F from 03; without it the name is refused as
    // ambiguous in a later row. Upper and lower case make no difference.
    QTest::newRow("names with gender signs")
        << QStringList{"--starters", QString::fromUtf8("nidoran♀"), QString::fromUtf8("Nidoran♂"), "0", "{rom}"} << red
        << 0
        << lines({QString::fromUtf8("First: 0F Nidoran♀ (No. 029)"), QString::fromUtf8("Second: 03 Nidoran♂ (No. 032)"),
                  "Third: 99 Bulbasaur (No. 001), kept"})
        << "" << patched(red, 0x0F, 0x03, 0x99) << none;
    const QByteArray gold = goldRom();
    QTest::newRow("show Gold") << QStringList{"--show", "{rom}"} << gold << 0
        << lines({"English Pokémon Gold", "First: 9B CYNDAQUIL (No. 155)", "Second: 9E TOTODILE (No. 158)",
                  "Third: 98 CHIKORITA (No. 152)"})
        << "" << none << none;
    // In Gold the species number is the Pokédex number written in hex: 19 is 25 and 97 is 151. So
    // "mew" must give 97 here, where Red and Blue have 15.
    QTest::newRow("Gold: a number, 0 and a name from its own table")
        << QStringList{"--starters", "19", "0", "mew", "--output", "{out}", "{rom}"} << gold << 0
        << lines({"First: 19 PIKACHU (No. 025)", "Second: 9E TOTODILE (No. 158), kept", "Third: 97 MEW (No. 151)"})
        << "" << none << goldChanged({"19", "0", "97"});
    // The value is refused before anything is saved: the row names an output file, and no out.gb
    // may appear.
    QTest::newRow("Gold refuses the egg")
        << QStringList{"--starters", "19", "fd", "0", "--output", "{out}", "{rom}"} << gold << 1 << ""
        << "quenvale: FD (the egg) is no Pokémon of Gold, Silver or Crystal.\n" << none << none;
    QTest::newRow("Gold refuses FC") << QStringList{"--starters", "fc", "0", "0", "{rom}"} << gold << 1 << ""
                                     << "quenvale: FC is no Pokémon of Gold, Silver or Crystal.\n" << none << none;
    // The message for a Gold ROM differs from that for Red and Blue: it names the game and also
    // offers the Pokédex number.
    QTest::newRow("Gold: a name it does not hold")
        << QStringList{"--starters", "mewthree", "0", "0", "{rom}"} << gold << 1 << ""
        << "quenvale: \"mewthree\" is neither a species number (up to two hex digits) nor the name or Pokédex number "
           "of a Pokémon of English Pokémon Gold.\n"
        << none << none;
    // "025" and "19" lead to the same species, as 25 is 19 in hex. The expected ROM is made with
    // the species numbers, so both ways of writing must reach the stages as one value.
    QTest::newRow("Gold: a Pokédex number and the start of a name")
        << QStringList{"--starters", "025", "CYNDA", "0", "--output", "{out}", "{rom}"} << gold << 0
        << lines({"First: 19 PIKACHU (No. 025)", "Second: 9B CYNDAQUIL (No. 155)", "Third: 98 CHIKORITA (No. 152), kept"})
        << "" << none << goldChanged({"19", "9B", "0"});
    // This pins the exact draw for seed 48: E7 is 231 and 71 is 113. A change to the generator, or
    // to the order in which it is asked, changes these lines and breaks the seeds that users have
    // noted. Neither line carries a name, just the two numbers.
    QTest::newRow("Gold: random with a seed, among its own species")
        << QStringList{"--starters", "random", "0", "random", "--seed", "48", "--output", "{out}", "{rom}"} << gold << 0
        << lines({"First: E7 (No. 231), drawn at random", "Second: 9E TOTODILE (No. 158), kept",
                  "Third: 71 (No. 113), drawn at random"})
        << "" << none << goldChanged({"E7", "0", "71"});
    // "me" has two letters but m is no hex digit, so it is tried as a name. The candidates are
    // listed in Gold's form, number first, unlike the list for Red below.
    QTest::newRow("Gold: a start of more than one name")
        << QStringList{"--starters", "me", "0", "0", "{rom}"} << gold << 1 << ""
        << "quenvale: \"me\" matches more than one Pokémon: 97 MEW (No. 151), 9A MEGANIUM (No. 154)\n" << none << none;
    // An option may stand between --starters and its three values. A single digit is a whole
    // species number, and "1" is printed as 01.
    QTest::newRow("forced on random bytes")
        << QStringList{"--starters", "--force", "1", "02", "abra", "--output", "{out}", "{rom}"} << other << 0
        << lines({"First: 01 Rhydon (No. 112)" + nowhere, "Second: 02 Kangaskhan (No. 115)" + nowhere,
                "Third: 94 Abra (No. 063)" + nowhere})
        << "" << none << patched(other, 0x01, 0x02, 0x94);

    QTest::newRow("bad value") << QStringList{"--starters", "54", "xyz", "15", "{rom}"} << red << 1 << ""
                               << "quenvale: \"xyz\" is neither a species number (up to two hex digits) nor a "
                                  "Pokémon's name.\n"
                               << none << none;
    // Three characters are too many for a species number, a letter among them rules out a Pokédex
    // number, and no name starts this way, so no reading is left.
    QTest::newRow("three hex digits") << QStringList{"--starters", "1A5", "0", "0", "{rom}"} << red << 1 << ""
                                      << "quenvale: \"1A5\" is neither a species number (up to two hex digits) nor a "
                                         "Pokémon's name.\n"
                                      << none << none;
    // Both names begin with the text, and the program lists them instead of picking one. Nothing
    // is written, though --output is given.
    QTest::newRow("ambiguous name") << QStringList{"--starters", "nidoran", "0", "0", "--output", "{out}", "{rom}"}
                                    << red << 1 << ""
                                    << "quenvale: \"nidoran\" matches more than one Pokémon: Nidoran♀ (0F), "
                                       "Nidoran♂ (03)\n"
                                    << none << none;
    QTest::newRow("unrecognised") << QStringList{"--starters", "1", "2", "3", "{rom}"} << other << 1 << "" << warning
                                  << none << none;
    // An unrecognised ROM of 0x20000 bytes gets the same warning as one of full size; its length
    // is not reported.
    QTest::newRow("short, unrecognised") << QStringList{"--starters", "1", "2", "3", "{rom}"} << shortRom << 1 << ""
                                         << warning << none << none;
    // --force gets past the recognition but not past a failing stage. That failure ends the run
    // with exit code 1 and leaves no out.gb, not even a partly changed one.
    QTest::newRow("short, forced") << QStringList{"--starters", "--force", "1", "2", "3", "--output", "{out}", "{rom}"}
                                   << shortRom << 1 << "" << "quenvale: Invalid SelStart.\n" << none << none;
    // The null ROM keeps rom.gb from being made, and link.gb then points at nothing.
    QTest::newRow("missing file") << QStringList{"--starters", "1", "2", "3", "{rom}"} << none << 1 << ""
                                  << "quenvale: Could not open \"{rom}\": No such file or directory.\n" << none << none;
    QTest::newRow("show a missing file") << QStringList{"--show", "{rom}"} << none << 1 << ""
                                         << "quenvale: Could not open \"{rom}\": No such file or directory.\n" << none
                                         << none;
    QTest::newRow("output is the ROM") << QStringList{"--starters", "1", "2", "3", "--output", "{rom}", "{rom}"} << red
                                       << 1 << ""
                                       << "quenvale: \"{rom}\" is the ROM itself; leave out --output to change the "
                                          "ROM in place.\n"
                                       << none << none;
    // The two paths differ as text and still lead to one file, so comparing names would not be
    // enough to pass this row.
    QTest::newRow("output links to the ROM")
        << QStringList{"--starters", "1", "2", "3", "--output", "{link}", "{rom}"} << red << 1 << ""
        << "quenvale: \"{link}\" is the ROM itself; leave out --output to change the ROM in place.\n" << none << none;
    // The starters are valid and saving is what fails. The lines of the change must not be printed
    // then, as they would report a change that was not made.
    QTest::newRow("failed save") << QStringList{"--starters", "1", "2", "3", "--output", "{dir}/none/out.gb", "{rom}"}
                                 << red << 1 << ""
                                 << "quenvale: Could not save \"{dir}/none/out.gb\": No such file or directory.\n"
                                 << none << none;
    QTest::newRow("patch into a missing folder")
        << QStringList{"--starters", "1", "2", "3", "--patch", "{dir}/none/red.bps", "{rom}"} << red << 1 << ""
        << "quenvale: Could not save \"{dir}/none/red.bps\": No such file or directory.\n" << none << none;
    // The patch needs the same recognition as a change in place. Its file is not among the names
    // that commandLine() expects in the folder, so making one would fail the row.
    QTest::newRow("patch of an unrecognised ROM") << QStringList{"--starters", "1", "2", "3", "--patch", "{dir}/red.ips", "{rom}"}
                                                  << other << 1 << "" << warning << none << none;
    QTest::newRow("patch of a short ROM, forced")
        << QStringList{"--starters", "--force", "1", "2", "3", "--patch", "{dir}/red.ips", "{rom}"} << shortRom << 1
        << "" << "quenvale: Invalid SelStart.\n" << none << none;
}

// Compares everything a run can leave behind: both channels, the exit code, the contents of the
// two ROM files and the list of names in the folder.
void TestCommandLine::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, rom);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, error);
    QFETCH(QByteArray, romAfter);
    QFETCH(QByteArray, outAfter);

    if (!rom.isNull())
        QVERIFY(writeFile(path("rom.gb"), rom));
    // The link is made in every row, with or without a ROM to point at, so it always belongs to
    // the expected names.
    QVERIFY(QFile::link(path("rom.gb"), path("link.gb")));

    const Run run = runProgram(withPaths(arguments));
    // Standard error is compared first because a failing comparison ends the test, and the message
    // says more about what went wrong than a differing exit code. The text is wrapped in a list to
    // have its marks filled in as arguments have theirs.
    QCOMPARE(run.error, withPaths({error}).front());
    QCOMPARE(run.output, output);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(readFile(path("rom.gb")) == (romAfter.isNull() ? rom : romAfter));
    // Null and empty arrays compare equal, so this cannot tell a missing out.gb from an empty one.
    // The list of names below does that.
    QVERIFY(readFile(path("out.gb")) == outAfter);
    // The names are added in alphabetical order, link.gb, out.gb and rom.gb, because entries()
    // returns them sorted.
    QStringList files{"link.gb"}; // and no temporary file
    if (!outAfter.isNull())
        files << "out.gb";
    if (!rom.isNull())
        files << "rom.gb";
    QCOMPARE(entries(m_dir->path()), files);
}

// The options hold everything before --patch, since patch() runs them twice: once with --patch and
// once with --output.
void TestCommandLine::patch_data()
{
    QTest::addColumn<QStringList>("options"); // before --patch
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<QString>("patchName");
    QTest::addColumn<bool>("patchExists"); // replaced when it does
    QTest::addColumn<QString>("output");   // the lines of the change
    QTest::addColumn<QByteArray>("changed");

    const QByteArray red = retailRom(GameVersion::Red);
    const QByteArray blue = retailRom(GameVersion::Blue);
    const QByteArray other = romImage(retailRomSize);
    const QStringList names{"--starters", "pikachu", "rattata", "mew"};

    QTest::newRow("IPS of Red") << names << red << "red.ips" << false << newStarters << patched(red, 0x54, 0xA5, 0x15);
    QTest::newRow("BPS of Red") << names << red << "red.bps" << false << newStarters << patched(red, 0x54, 0xA5, 0x15);
    QTest::newRow("IPS of Blue") << names << blue << "blue.ips" << false << newStarters
                                 << patched(blue, 0x54, 0xA5, 0x15);
    QTest::newRow("BPS of Blue, upper-case extension")
        << names << blue << "BLUE.BPS" << false << newStarters << patched(blue, 0x54, 0xA5, 0x15);
    // The older file holds text that is no patch, so anything left of it would show when the patch
    // is applied.
    QTest::newRow("IPS over an older patch")
        << names << red << "red.Ips" << true << newStarters << patched(red, 0x54, 0xA5, 0x15);
    // Even without a difference a patch must be written, and applying it must give back the same
    // ROM.
    QTest::newRow("IPS of a change that changes nothing")
        << QStringList{"--starters", "0", "0", "0"} << red << "red.ips" << false
        << lines({"First: B0 Charmander (No. 004), kept", "Second: B1 Squirtle (No. 007), kept",
                  "Third: 99 Bulbasaur (No. 001), kept"})
        << red;
    // Naming the species that is already there is not the same as "0": the bytes come out equal,
    // but the lines lack ", kept".
    QTest::newRow("BPS of a change that changes nothing")
        << QStringList{"--starters", "b0", "b1", "99"} << red << "red.bps" << false << redStarters << red;
    QTest::newRow("BPS forced on random bytes")
        << QStringList{"--starters", "--force", "1", "02", "abra"} << other << "other.bps" << false
        << lines({"First: 01 Rhydon (No. 112)" + nowhere, "Second: 02 Kangaskhan (No. 115)" + nowhere,
                "Third: 94 Abra (No. 063)" + nowhere})
        << patched(other, 0x01, 0x02, 0x94);
}

// --patch makes the change that --output makes, but writes only a patch of it;
// applied as an emulator applies it, the patch makes of the ROM exactly what
// --output writes.
void TestCommandLine::patch()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, rom);
    QFETCH(QString, patchName);
    QFETCH(bool, patchExists);
    QFETCH(QString, output);
    QFETCH(QByteArray, changed);

    QVERIFY(writeFile(path("rom.gb"), rom));
    if (patchExists)
        QVERIFY(writeFile(path(patchName), "an older patch"));
    const Run run = runProgram(options + QStringList{"--patch", path(patchName), path("rom.gb")});
    QCOMPARE(run.error, QString());
    // Taken from the file on disk, so the count the program prints is checked against what was
    // really saved.
    const qint64 size = QFileInfo(path(patchName)).size();
    QCOMPARE(run.output, output + QStringLiteral("Patch: %1 (%2 bytes)\n").arg(path(patchName)).arg(size));
    QCOMPARE(run.exitCode, 0);
    QVERIFY(readFile(path("rom.gb")) == rom);
    // This must come before the second run, which adds out.gb. The patch is listed first, so the
    // name in a new row has to sort before rom.gb.
    QCOMPARE(entries(m_dir->path()), QStringList({patchName, "rom.gb"}));
    // The bound also catches a patch that carries the whole ROM, which would still apply
    // correctly.
    QVERIFY(size <= 600); // a few hundred bytes for a change of the three starters

    // The patch is checked against two sources: the fixture's expected bytes, and below, what the
    // program itself writes with --output. A refused patch gives a null array, which equals
    // neither.
    const QByteArray applied = appliedPatch(rom, path(patchName));
    QVERIFY(applied == changed);
    QCOMPARE(runProgram(options + QStringList{"--output", path("out.gb"), path("rom.gb")}).exitCode, 0);
    QVERIFY(applied == readFile(path("out.gb")));
}

// The mark {patch} in the errors stands for the patch's full path; patchNotSaved() fills it in
// itself, as withPaths() does not know it.
void TestCommandLine::patchNotSaved_data()
{
    QTest::addColumn<QString>("patchName");
    QTest::addColumn<QString>("existing"); // what is there already: nothing, a folder, a read-only file, the ROM
    QTest::addColumn<QString>("error");

    // The ROM itself is named rom.ips here. With a name like rom.gb, the extension would be
    // refused first, as a usage error with exit code 2.
    QTest::newRow("the ROM itself") << "rom.ips" << "rom"
                                    << "quenvale: \"{patch}\" is the ROM itself; give the patch a file of its own.\n";
    QTest::newRow("a read-only patch") << "red.bps" << "read-only"
                                       << "quenvale: Could not save \"{patch}\": The file is read-only.\n";
    QTest::newRow("a folder") << "red.ips" << "folder" << "quenvale: Could not save \"{patch}\": Is a directory.\n";
}

// A patch that cannot be saved leaves every file as it was, and no other file.
void TestCommandLine::patchNotSaved()
{
    QFETCH(QString, patchName);
    QFETCH(QString, existing);
    QFETCH(QString, error);

    const QByteArray red = retailRom(GameVersion::Red);
    const QString patch = path(patchName);
    // For the row "rom" both variables hold one path, so the program is asked to write the patch
    // over the ROM it reads.
    const QString rom = existing == QLatin1String("rom") ? patch : path("rom.gb");
    QVERIFY(writeFile(rom, red));
    if (existing == QLatin1String("read-only")) {
        QVERIFY(writeFile(patch, "an older patch"));
        // The rights are taken away after the old content is written; in the other order the test
        // could not write it.
        QVERIFY(QFile::setPermissions(patch, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    } else if (existing == QLatin1String("folder")) {
        QVERIFY(QDir(m_dir->path()).mkdir(patchName));
    }
    // Noted after the row's files are set up and compared after the run, so any file added or
    // removed by the failed save shows up.
    const QStringList before = entries(m_dir->path());

    const Run run = runProgram({"--starters", "pikachu", "rattata", "mew", "--patch", patch, rom});
    QCOMPARE(run.error, QString(error).replace(QStringLiteral("{patch}"), patch));
    // The lines of the change are held back when the patch cannot be saved, as they are for a
    // failed --output.
    QCOMPARE(run.output, QString());
    QCOMPARE(run.exitCode, 1);
    QVERIFY(readFile(rom) == red);
    QCOMPARE(entries(m_dir->path()), before);
    if (existing == QLatin1String("read-only"))
        QCOMPARE(readFile(patch), QByteArray("an older patch"));
    // The list above covers just the outer folder, so a patch or temporary file put inside this
    // one has to be looked for separately.
    if (existing == QLatin1String("folder"))
        QVERIFY(entries(patch).isEmpty());
}

// The second column lists what a draw must avoid. A kept starter counts by its species in Red, so
// the third "0" in the second row appears as 0x99, Bulbasaur.
void TestCommandLine::randomStarters_data()
{
    QTest::addColumn<QStringList>("starters");
    QTest::addColumn<QList<int>>("staying"); // species that the other starters are set to or keep

    QTest::newRow("three drawn") << QStringList{"random", "random", "random"} << QList<int>{};
    QTest::newRow("beside a name and a kept starter, in any case")
        << QStringList{"pikachu", "Random", "0"} << QList<int>{0x54, 0x99};
    QTest::newRow("two drawn beside a number") << QStringList{"RANDOM", "b1", "random"} << QList<int>{0xB1};
}

// "random" draws Pokémon that differ from each other and from the starters
// that are not drawn; the same seed draws the same, and the lines printed
// name them.
void TestCommandLine::randomStarters()
{
    QFETCH(QStringList, starters);
    QFETCH(QList<int>, staying);

    const QByteArray red = retailRom(GameVersion::Red);
    QVERIFY(writeFile(path("rom.gb"), red));
    QSet<QString> outputs;
    // The first and last seeds are the ends of the accepted range, 0 and 4294967295; one more is a
    // usage error below.
    for (const QString seed : {"0", "1", "2", "3", "42", "4294967295"}) {
        const QStringList arguments = QStringList{"--starters"} + starters
            + QStringList{"--seed", seed, "--output", path("out.gb"), path("rom.gb")};
        const Run run = runProgram(arguments);
        QCOMPARE(run.error, QString());
        QCOMPARE(run.exitCode, 0);
        // The second run gets the same input because --output leaves rom.gb alone. It writes
        // out.gb again, over the first run's file.
        QCOMPARE(runProgram(arguments).output, run.output);
        outputs.insert(run.output);

        QList<quint8> written;
        // The text ends in a newline, which would give an empty fourth part if empty parts were
        // kept. This local list hides the helper function lines().
        const QStringList lines = run.output.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Takes the second word of the line and reads it as hex: "First: 54 Pikachu (No. 025)"
            // gives 54, so 0x54.
            written << quint8(lines[i].section(u' ', 1, 1).toUInt(nullptr, 16));
            const bool drawn = starters[i].compare("random", Qt::CaseInsensitive) == 0;
            QCOMPARE(lines[i].endsWith(", drawn at random"), drawn);
            if (drawn)
                QVERIFY2(!staying.contains(written.back()), qPrintable(lines[i]));
        }
        // A set drops duplicates, so three remain only if all three species differ, drawn or not.
        QCOMPARE(QSet<quint8>(written.begin(), written.end()).size(), 3);
        // Ties the printed numbers to the bytes: the fixture's change with these species must be
        // the file that was written.
        QVERIFY(readFile(path("out.gb")) == patched(red, written[0], written[1], written[2]));
    }
    // Asks for no more than two different results among the six seeds, since two seeds may happen
    // to draw the same. A program that ignored the seed but always drew alike would pass
    // everything up to here.
    QVERIFY(outputs.size() > 1); // other seeds draw others
}

// The errors are given without the program's name in front and the newline behind, which
// usageErrors() adds.
void TestCommandLine::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown option") << QStringList{"--bogus", "{rom}"}
                                    << "Unknown option 'bogus'. See quenvale --help.";
    // Two file names are needed for this error, since one alone is a valid call that opens the
    // window.
    QTest::newRow("no command") << QStringList{"{rom}", "{rom}"}
                                << "Give --show or --starters; a ROM's name alone opens the window. See quenvale "
                                   "--help.";
    QTest::newRow("both commands") << QStringList{"--show", "--starters", "1", "2", "3", "{rom}"}
                                   << "Give --show or --starters; a ROM's name alone opens the window. See quenvale "
                                      "--help.";
    // Just three values follow, so the ROM would be taken as the third starter and no ROM would be
    // left.
    QTest::newRow("two starters") << QStringList{"--starters", "1", "2", "{rom}"}
                                  << "Give --starters three starters and then the ROM. See quenvale --help.";
    QTest::newRow("show without ROM") << QStringList{"--show"} << "Give --show one ROM. See quenvale --help.";
    QTest::newRow("output with show") << QStringList{"--show", "--output", "{out}", "{rom}"}
                                      << "Give --output and --force only with --starters. See quenvale --help.";
    QTest::newRow("output without name") << QStringList{"--starters", "1", "2", "3", "{rom}", "--output"}
                                         << "Missing value after '--output'. See quenvale --help.";
    // An empty value is a value that was given, so it gets a message of its own, not the one for a
    // missing value.
    QTest::newRow("empty output name") << QStringList{"--starters", "1", "2", "3", "{rom}", "--output", ""}
                                       << "Give --output a file name. See quenvale --help.";
    // A leading minus makes the parser read an option, so "-5" is refused as option 5 before it is
    // looked at as a starter. A leading plus has no such effect.
    QTest::newRow("sign before --") << QStringList{"--starters", "-5", "2", "3", "{rom}"}
                                    << "Unknown option '5'. See quenvale --help.";
    QTest::newRow("patch with show") << QStringList{"--show", "--patch", "{dir}/red.ips", "{rom}"}
                                     << "Give --patch only with --starters. See quenvale --help.";
    QTest::newRow("patch and output")
        << QStringList{"--starters", "1", "2", "3", "--patch", "{dir}/red.ips", "--output", "{out}", "{rom}"}
        << "Give --output or --patch, not both. See quenvale --help.";
    QTest::newRow("patch of another format")
        << QStringList{"--starters", "1", "2", "3", "--patch", "{dir}/red.ups", "{rom}"}
        << "Give --patch a file name ending in .ips or .bps. See quenvale --help.";
    // The name ends in the letters ips but has no dot before them, so it does not count as the
    // extension.
    QTest::newRow("patch named without a dot")
        << QStringList{"--starters", "1", "2", "3", "--patch", "{dir}/redips", "{rom}"}
        << "Give --patch a file name ending in .ips or .bps. See quenvale --help.";
    QTest::newRow("empty patch name") << QStringList{"--starters", "1", "2", "3", "--patch", "", "{rom}"}
                                      << "Give --patch a file name ending in .ips or .bps. See quenvale --help.";
    QTest::newRow("patch without name") << QStringList{"--starters", "1", "2", "3", "{rom}", "--patch"}
                                        << "Missing value after '--patch'. See quenvale --help.";
    const QString badSeed = QStringLiteral("Give --seed a whole number from 0 to 4294967295. See quenvale --help.");
    // Each text is something a lenient number parser might let through: a sign, a leading space, a
    // fraction, a hex prefix. 4294967296 is one above the largest seed, and the last has twenty
    // digits, too many even for 64 bits.
    for (const char *seed : {"", "seven", "-1", "+7", " 7", "7.0", "0x10", "4294967296", "99999999999999999999"}) {
        QTest::addRow("seed \"%s\"", seed)
            << QStringList{"--starters", "random", "random", "random", "--seed", seed, "{rom}"} << badSeed;
    }
    QTest::newRow("seed without its number") << QStringList{"--starters", "random", "random", "random", "{rom}", "--seed"}
                                             << "Missing value after '--seed'. See quenvale --help.";
    QTest::newRow("seed with show") << QStringList{"--show", "--seed", "1", "{rom}"}
                                    << "Give --seed only with --starters. See quenvale --help.";
}

// A usage error says what is wrong in one line, exits 2 and touches nothing.
void TestCommandLine::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    // A ROM that the program would accept, so that the arguments are the one reason for the run to
    // fail.
    const QByteArray red = retailRom(GameVersion::Red);
    QVERIFY(writeFile(path("rom.gb"), red));
    const Run run = runProgram(withPaths(arguments));
    QCOMPARE(run.error, "quenvale: " + error + "\n");
    QCOMPARE(run.output, QString());
    // 2 is for a wrong call; a call that is well formed but cannot be carried out ends with 1.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(readFile(path("rom.gb")) == red);
    QCOMPARE(entries(m_dir->path()), QStringList{"rom.gb"});
}

// Both options work without a ROM and exit with 0. The help is searched for a few fixed parts, so
// its wording may change around them, while the version line must match in full.
void TestCommandLine::helpAndVersion()
{
    const Run help = runProgram({"--help"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.output.contains("[options] [FIRST SECOND THIRD] ROM\n"), qPrintable(help.output));
    QVERIFY(help.output.contains("--starters"));
    QVERIFY(help.output.contains("--patch <PATCH>"));
    QVERIFY(help.output.contains("--seed <N>"));
    // Help that was asked for belongs on standard output, leaving standard error empty.
    QCOMPARE(help.error, QString());

    const Run version = runProgram({"--version"});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.output, QStringLiteral("Quenvale " QUENVALE_VERSION "\n"));
}

// The test program gets an application object without a GUI, so it needs no display for itself
// either.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
