/*
 * Parses the command line with QCommandLineParser, passes the work to showRom or changeStarters,
 * and turns the outcome into an exit status. The parser's own complaints come first, then the
 * rules on options and their values, and last the number of positional arguments, which depends on
 * the command chosen. A broken rule returns through usageError, while an Error thrown by the work
 * is caught in one place and returned through failure. No ROM is loaded before these checks have
 * passed.
 */
#include "cli/commandline.h"

#include "cli/romcommands.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/patchsave.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr int failedStatus = 1;
constexpr int usageStatus = 2;

const QString programName = QStringLiteral("quenvale");

// Prints and also returns the status, so that a check can end the run with a single return
// statement. The name fills %1 twice, as the prefix and in the hint at the end.
int usageError(const QString &what)
{
    writeLine(ConsoleStream::Error, QStringLiteral("%1: %2 See %1 --help.").arg(programName, errorSentence(what)));
    return usageStatus;
}

int failure(const Error &error)
{
    // Both texts go into one arg() call, which replaces the markers in a single pass: a "%1"
    // inside the message, from a file name for instance, stays as it is.
    writeLine(ConsoleStream::Error, QStringLiteral("%1: %2").arg(programName, errorSentence(errorMessage(error))));
    return failedStatus;
}

// The number a --seed gives: decimal digits alone, within 32 bits.
std::optional<quint32> seedNumber(const QString &text)
{
    // toULongLong() alone would also take surrounding spaces and a leading plus sign, so the
    // characters are checked first, against ASCII digits only.
    if (text.isEmpty() || !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qulonglong number = text.toULongLong(&ok);
    // Two limits apply: ok is false for a number beyond 64 bits, and the comparison catches those
    // between. 4294967295 passes; 4294967296 converts well but is refused here.
    if (!ok || number > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return quint32(number);
}

} // namespace

bool isCommandLineRun(int argc, char *argv[])
{
    // A single argument counts as an option by its first character alone: "--show" makes a
    // command-line run, "red.gb" opens the window. The test of argc keeps argv[1] from being read
    // when there is none.
    return argc > 2 || (argc == 2 && argv[1][0] == '-');
}

int runCommandLine(int argc, char *argv[])
{
    attachParentConsole();
    QCoreApplication application(argc, argv);
    // Name and version are set before parsing because Qt's --version prints them.
    QCoreApplication::setApplicationName(QStringLiteral("Quenvale"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUENVALE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Changes the three starting Pok\u00e9mon of an English Pok\u00e9mon Red, Blue, Gold, Silver or Crystal ROM.\n"
                       "Given no option, opens its window, with ROM when given."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption show(QStringLiteral("show"), QStringLiteral("Print the game of ROM and its starters."));
    const QCommandLineOption starters(
        QStringLiteral("starters"),
        QStringLiteral("Change the starters of ROM to FIRST, SECOND and THIRD, each a species number in hex as the "
                       "fields take it (0 keeps the starter), a Pok\u00e9mon's name or Pok\u00e9dex number, or "
                       "random for a Pok\u00e9mon drawn by chance, other than the rest."));
    const QCommandLineOption output(QStringLiteral("output"),
                                    QStringLiteral("With --starters: write the changed ROM to OUT, not over ROM."),
                                    QStringLiteral("OUT"));
    const QCommandLineOption force(
        QStringLiteral("force"),
        QStringLiteral("With --starters: change a ROM that does not look like English Red or Blue."));
    const QCommandLineOption seed(
        QStringLiteral("seed"),
        QStringLiteral("With --starters: draw the random starters from N, a whole number from 0 to 4294967295, so "
                       "that the same N draws the same Pok\u00e9mon."),
        QStringLiteral("N"));
    parser.addOptions({show, starters, output, force, seed});
    const QCommandLineOption patch(
        QStringLiteral("patch"),
        QStringLiteral("With --starters: leave ROM as it is and write the change as a patch to PATCH, an IPS patch "
                       "for a name ending in .ips and a BPS patch for .bps."),
        QStringLiteral("PATCH"));
    parser.addOption(patch);
    // Given together or not at all: "[FIRST SECOND THIRD]" in the usage line.
    parser.addPositionalArgument(QStringLiteral("FIRST"), QStringLiteral("With --starters: the first starter."),
                                 QStringLiteral("[FIRST"));
    parser.addPositionalArgument(QStringLiteral("SECOND"), QStringLiteral("With --starters: the second starter."));
    parser.addPositionalArgument(QStringLiteral("THIRD"), QStringLiteral("With --starters: the third starter."),
                                 QStringLiteral("THIRD]"));
    parser.addPositionalArgument(QStringLiteral("ROM"), QStringLiteral("The ROM file (*.gb, *.gbc)."));

    // parse() only reports an error, where process() would print it and exit by itself with status
    // 1, the status used here for failed work. Parsing first lets a bad option end with the usage
    // status instead.
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    parser.process(QCoreApplication::arguments()); // --help and --version, as Qt has them

    const QStringList arguments = parser.positionalArguments();
    // Equal means both or neither: true == true for two commands at once, false == false for none.
    // Past this line exactly one of the two is set, so the later checks and the branch below need
    // test only one.
    if (parser.isSet(show) == parser.isSet(starters))
        return usageError(QStringLiteral("Give --show or --starters; a ROM's name alone opens the window"));
    if (parser.isSet(show) && (parser.isSet(output) || parser.isSet(force)))
        return usageError(QStringLiteral("Give --output and --force only with --starters"));
    // An empty name has to stop here, since changeStarters takes an empty output to mean that the
    // ROM itself is changed.
    if (parser.isSet(output) && parser.value(output).isEmpty())
        return usageError(QStringLiteral("Give --output a file name"));
    if (parser.isSet(patch) && parser.isSet(show))
        return usageError(QStringLiteral("Give --patch only with --starters"));
    if (parser.isSet(patch) && parser.isSet(output))
        return usageError(QStringLiteral("Give --output or --patch, not both"));
    // The format follows from the name's ending, so a name that patchFormatOf gives no format for
    // is refused before the ROM is loaded.
    if (parser.isSet(patch) && !patchFormatOf(parser.value(patch)))
        return usageError(QStringLiteral("Give --patch a file name ending in .ips or .bps"));
    if (parser.isSet(seed) && !parser.isSet(starters))
        return usageError(QStringLiteral("Give --seed only with --starters"));
    // An empty seedValue stands both for no --seed and for a bad one; the check that follows tells
    // them apart by isSet().
    const std::optional<quint32> seedValue = parser.isSet(seed) ? seedNumber(parser.value(seed)) : std::nullopt;
    if (parser.isSet(seed) && !seedValue)
        return usageError(QStringLiteral("Give --seed a whole number from 0 to 4294967295"));
    try {
        if (parser.isSet(show)) {
            if (arguments.size() != 1)
                return usageError(QStringLiteral("Give --show one ROM"));
            showRom(arguments[0]);
        } else {
            if (arguments.size() != 4)
                return usageError(QStringLiteral("Give --starters three starters and then the ROM"));
            // The ROM is the fourth positional argument, after the three starters. value() gives
            // an empty string for an option that was not given, which changeStarters reads as no
            // output or no patch.
            changeStarters({{arguments[0], arguments[1], arguments[2]}, arguments[3], parser.value(output),
                            parser.isSet(force), seedValue, parser.value(patch)});
        }
    } catch (const Error &error) {
        return failure(error);
    }
    return 0;
}
