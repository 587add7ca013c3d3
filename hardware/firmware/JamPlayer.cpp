#include "hardware/firmware/JamPlayer.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/firmware/CJam.h"
#include "hardware/firmware/IStaplPlayer.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {
IStaplPlayer* RegisteredPlayer = nullptr;

// Programs and workspaces beyond these sizes are refused as allocations that failed.
constexpr qint64 MaxProgramBytes = 64 * 1024 * 1024;
constexpr long MaxWorkspaceBytes = 256L * 1024 * 1024;
constexpr int MaxInitialisations = 64;
constexpr int CrcMismatch = 9;
constexpr int NoExpectedCrc = 4;

const char* const ErrorTexts[] = { "out of memory", "file access error", "syntax error",
    "unexpected end of file", "undefined symbol", "redefined symbol", "integer overflow", "divide by zero",
    "CRC mismatch", "internal error", "bounds error", "type mismatch", "assignment to constant object",
    "NEXT statement unexpected", "POP statement unexpected", "RETURN statement unexpected",
    "illegal symbolic name", "vector signal name not found", "unexpected statement type (phase error)",
    "illegal symbol reference (scope error)", "action name not found" };

const char* ExitText(int code)
{
    static const char* const texts[] = { "Success", "Illegal initialization values", "Unrecognized device",
        "Device revision is not supported", "Device programming failure", "Device is not blank",
        "Device verify failure", "SRAM configuration failure" };
    return code >= 0 && code < 8 ? texts[code] : "Unknown exit code";
}

void Usage()
{
    qInfo("Usage:  jam [-h] [-v] [-d<var=val>] [-m<mem>] <filename>\r\n"
          "        -h : help message\r\n"
          "        -v : verbose messages\r\n"
          "        -a : action name\r\n"
          "        -d : initialize variable to specified value\r\n"
          "        -m : fixed memory buffer size in bytes\r\n"
          "             (by default, memory is allocated dynamically)\r\n");
}

int Illegal(const char* argument)
{
    qWarning("Illegal argument: \"%s\"\r\n", argument);
    Usage();
    return 1;
}

const char* SkipQuote(const char* text)
{
    return *text == '"' ? text + 1 : text;
}
} // namespace

void SetStaplPlayer(IStaplPlayer* player)
{
    RegisteredPlayer = player;
}

IStaplPlayer* GetStaplPlayer()
{
    return RegisteredPlayer;
}

int JamPlayerMain(CJam& jam, int argc, const char* const* argv)
{
    jam.SetVerbose(false);
    qInfo("Jam (STAPL) Player Version 2.12\r\n");
    QByteArray action;
    QList<QByteArray> initialisations;
    const char* path = nullptr;
    long workspace = -1;
    bool help = false;
    for (int i = 1; i < argc && argv; ++i) {
        const char* argument = argv[i];
        if (!argument)
            continue;
        // "/a" is a switch as "-a" is, unless it is a path: absolute paths start with "/" here.
        const bool slashSwitch = argument[0] == '/' && !std::strchr(argument + 1, '/')
            && !QFileInfo::exists(QString::fromLocal8Bit(argument));
        if (argument[0] == '-' || slashSwitch) {
            switch (std::tolower(quint8(argument[1]))) {
            case 'a':
                action = SkipQuote(argument + 2);
                break;
            case 'd':
                if (initialisations.size() == MaxInitialisations)
                    return Illegal(argument);
                initialisations << SkipQuote(argument + 2);
                break;
            case 'h':
                help = true;
                break;
            case 'm':
                if (std::sscanf(argument + 2, "%ld", &workspace) != 1 || workspace <= 0)
                    return Illegal(argument);
                break;
            case 'v':
                jam.SetVerbose(true);
                break;
            default:
                return Illegal(argument);
            }
        } else if (path) {
            return Illegal(argument);
        } else {
            path = argument;
        }
    }
    if (help || !path) {
        Usage();
        return 1;
    }
    QByteArray buffer;
    if (workspace > 0) {
        if (workspace > MaxWorkspaceBytes) {
            qWarning("Error: can't allocate memory (%d Kbytes)\r\n", int(workspace / 1024));
            return 1;
        }
        buffer.resize(int(workspace));
    }
    const QFileInfo info(QString::fromLocal8Bit(path));
    if (!info.exists()) {
        qWarning("Error: can't access file \"%s\"\r\n", path);
        return 1;
    }
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Error: can't open file \"%s\"\r\n", path);
        return 1;
    }
    if (file.size() > MaxProgramBytes) {
        qWarning("Error: can't allocate memory (%d Kbytes)\r\n", int(file.size() / 1024));
        return 1;
    }
    const QByteArray program = file.readAll();
    if (program.size() != file.size()) {
        qWarning("Error reading file \"%s\"\r\n", path);
        return 1;
    }
    file.close();
    IStaplPlayer* player = RegisteredPlayer;
    if (!player) {
        qWarning("STAPL player not available");
        return 1;
    }
    jam.SetProgram(program);

    quint16 expected = 0;
    quint16 actual = 0;
    const int crc = player->CheckCrc(jam, expected, actual);
    if (crc == 0) {
        if (jam.IsVerbose())
            qInfo("CRC matched: CRC value = %04X\r\n", actual);
    } else if (crc == NoExpectedCrc) {
        if (jam.IsVerbose())
            qInfo("Expected CRC not found, actual CRC value = %04X\r\n", actual);
    } else if (crc == CrcMismatch) {
        // A damaged program is not run into the device.
        qWarning("CRC mismatch: expected %04X, actual %04X\r\n", expected, actual);
        return 100 + CrcMismatch;
    } else {
        qWarning("CRC function returned error code %d\r\n", crc);
        return 100 + crc;
    }
    if (jam.IsVerbose()) {
        for (const auto& note : player->Notes(jam))
            qInfo("NOTE \"%s\" = \"%s\"\r\n", note.first.constData(), note.second.constData());
    }

    const qint64 startMs = ZTimeSource::NowNs() / 1000000;
    const IStaplPlayer::Result result = player->Execute(jam, action, initialisations, buffer.size());
    if (result.mError != 0) {
        if (result.mError >= 1 && result.mError <= 21)
            qWarning("Error on line %ld: %s.\nProgram terminated.\r\n", result.mErrorLine,
                ErrorTexts[result.mError - 1]);
        else
            qWarning("Unknown error code %d\r\n", result.mError);
    } else {
        qInfo("Exit code = %d ... %s\r\n", result.mExitCode, ExitText(result.mExitCode));
    }
    if (jam.IsVerbose()) {
        const qint64 seconds = (ZTimeSource::NowNs() / 1000000 - startMs) / 1000;
        qInfo("Elapsed time = %02u:%02u:%02u\r\n", unsigned(seconds / 3600), unsigned(seconds / 60 % 60),
            unsigned(seconds % 60));
    }
    if (result.mError != 0)
        return 100 + result.mError;
    return result.mExitCode != 0 ? 200 + result.mExitCode : 0;
}
