/*
 * Carries out the block page's commands for the Kiwet and Actuvo board types and turns device code
 * text into an image for upload. A command reads its arguments from the JSON parameters, packs
 * them into the word, bytes or values that the board call takes, and looks the board up afresh by
 * its id. The outcome goes into the result object as a boolean; when no board is found the answer
 * is false and nothing is sent. No signal state is kept between commands: the bytes are built from
 * zeros on each call and go out with a mask worked out from the port.
 */
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/codetool/SenseAndControlToolParams.h"
#include "CrossPlatform/codetool/runner/KiwetMatrix.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/measurements/OrvcodeAssembler.h"

#include <QByteArray>
#include <QDebug>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

using namespace SenseAndControlParams;

namespace {

// Two signal bytes for each of four ports: port 3 owns bytes 6 and 7, the highest a port may
// reach.
constexpr int BoardSignalCount = 8;
// Goes with the motor and grow light signals, whose bytes are duties; the plain on/off signal
// passes 0 instead.
constexpr int BoardSignalPeriod = 2000;
constexpr int PageExecutionFlag = 0;
// The 16-bit length word of the upload header holds no more.
constexpr int MostUploadCodeBytes = 0xFFFF;

const QString BoardResultKey = QStringLiteral("cmdResult");
// True when the lookup gave no board. Only the device code commands report it, which lets the page
// tell a missing board from a refused call.
const QString BoardConnectErrorKey = QStringLiteral("HWConnectError");
const QString BoardErrorTextKey = QStringLiteral("errorStr");

// The board the page names when it is there, connected and of that type.
OrvikInterface* FindCodingBoard(const QJsonObject& params, int type)
{
    // A null id, no hub, an interface of another class, a lost connection and a wrong type all end
    // in null, so callers need a single test. The dynamic_cast passes a null from the hub through
    // as null.
    const QUuid id = ParamEuid(params, QStringLiteral("interfaceEUID"));
    OrvikHardware* hub = OrvikHardware::Instance();
    auto* board = hub != nullptr && !id.isNull() ? dynamic_cast<OrvikInterface*>(hub->GetInterfaceByEUID(id))
                                                 : nullptr;
    if (board == nullptr || !board->IsConnected() || board->GetType() != type)
        return nullptr;
    return board;
}

// The board takes the limits of its values itself, but a NaN would pass them; an infinity is no value.
double BoardNumber(double value)
{
    // Without this a NaN motor percent would reach a cast to int, which C++ leaves undefined.
    // Finite values pass unchanged, however large.
    return std::isfinite(value) ? value : 0.0;
}

// A 0 to 10 level as the grow light's inverted duty byte.
char GrowLightDuty(int level)
{
    // Level 0 gives 255 and level 10 gives 0. In between, the level is scaled by 25.5 and rounded:
    // level 3 gives 76.5 + 0.5 = 77, so the byte is 255 - 77 = 178. Cutting off both ends first
    // keeps the difference within one byte.
    if (level <= 0)
        return char(255);
    if (level >= 10)
        return char(0);
    return char(255 - int(std::trunc(level * 25.5 + 0.5)));
}

} // namespace

// ---- Kiwet board ----

void SenseAndControlTool::LightKiwetLED(const QJsonObject& params, QJsonObject& result)
{
    const int column = ParamInteger(params, QStringLiteral("x"));
    const int y = ParamInteger(params, QStringLiteral("y"));
    const int brightness = KiwetMatrix::LevelToBrightness(ParamNumber(params, QStringLiteral("intensity")));
    OrvikInterface* board = FindCodingBoard(params, KiwetType);
    // The matrix is 5 by 5; the page counts rows from the bottom.
    const bool onMatrix = column >= 0 && column <= 4 && y >= 0 && y <= 4;
    // The page's row 0 becomes the board's row 4 and the other way round. A point off the matrix
    // is refused before the board is called, not moved to the edge.
    result.insert(
        BoardResultKey, board != nullptr && onMatrix && board->SetKiwetLed(column, 4 - y, brightness));
}

void SenseAndControlTool::LightKiwetLEDList(const QJsonObject& params, QJsonObject& result)
{
    // The coordinates text and the clear flag become one word, so the whole list goes out in a
    // single call rather than one per LED.
    const uint32_t word = KiwetMatrix::MatrixWord(
        ParamText(params, QStringLiteral("coordinates")), ParamFlag(params, QStringLiteral("clear")));
    const int brightness = KiwetMatrix::LevelToBrightness(ParamNumber(params, QStringLiteral("intensity")));
    OrvikInterface* board = FindCodingBoard(params, KiwetType);
    result.insert(BoardResultKey, board != nullptr && board->SetRgbLeds(int(word), brightness));
}

void SenseAndControlTool::LightKiwetLEDMask(const QJsonObject& params, QJsonObject& result)
{
    // The word's top bits are marks: a mask from the page may set them, so it is read as 32 bits.
    const double flags = std::trunc(ParamNumber(params, QStringLiteral("bitflags")));
    // Takes both the signed and the unsigned reading of 32 bits. The step through int64_t matters
    // for negatives: casting a negative double straight to uint32_t is undefined, while -1 by way
    // of int64_t becomes 0xFFFFFFFF. A NaN or a number out of range becomes 0, and that word is
    // still sent.
    const uint32_t word = std::isfinite(flags) && flags >= double(INT32_MIN) && flags <= double(UINT32_MAX)
        ? uint32_t(int64_t(flags))
        : 0u;
    const int brightness = KiwetMatrix::LevelToBrightness(ParamNumber(params, QStringLiteral("intensity")));
    OrvikInterface* board = FindCodingBoard(params, KiwetType);
    result.insert(BoardResultKey, board != nullptr && board->SetRgbLeds(int(word), brightness));
}

void SenseAndControlTool::SetKiwetColor(const QJsonObject& params, QJsonObject& result)
{
    // Red sits in the lowest byte, then green, then blue: converted levels of 1, 2 and 3 for red,
    // green and blue give 0x030201, joined with the colour mark.
    const uint32_t word = KiwetMatrix::ColourLedBit
        | uint32_t(KiwetMatrix::LevelToBrightness(ParamNumber(params, QStringLiteral("b")))) << 16
        | uint32_t(KiwetMatrix::LevelToBrightness(ParamNumber(params, QStringLiteral("g")))) << 8
        | uint32_t(KiwetMatrix::LevelToBrightness(ParamNumber(params, QStringLiteral("r"))));
    OrvikInterface* board = FindCodingBoard(params, KiwetType);
    // The colour levels are already inside the word, so the separate brightness argument is 0.
    result.insert(BoardResultKey, board != nullptr && board->SetRgbLeds(int(word), 0));
}

// ---- Actuvo board ----

void SenseAndControlTool::SwitchActuvoExecution(const QJsonObject& params, QJsonObject& result)
{
    // A command above 0 is sent on as 1, while 0 or a negative one is sent as 0.
    const bool run = ParamInteger(params, QStringLiteral("command")) > 0;
    OrvikInterface* board = FindCodingBoard(params, ActuvoType);
    result.insert(BoardResultKey, board != nullptr && board->ExecuteOrvcode(run ? 1 : 0, PageExecutionFlag));
}

void SenseAndControlTool::DriveActuvoServo(const QJsonObject& params, QJsonObject& result)
{
    const int flags = ParamInteger(params, QStringLiteral("channel"));
    const double value = BoardNumber(ParamNumber(params, QStringLiteral("value")));
    // The page gives no duration of its own unless it says "seconds": the move is not timed then.
    const double seconds = BoardNumber(ParamNumber(params, QStringLiteral("seconds")));
    OrvikInterface* board = FindCodingBoard(params, ActuvoType);
    result.insert(BoardResultKey, board != nullptr && board->SetActuvoServo(flags, value, seconds));
}

void SenseAndControlTool::DriveActuvoSteppers(const QJsonObject& params, QJsonObject& result)
{
    const int unit = ParamInteger(params, QStringLiteral("units"));
    // Four values per motor in a fixed order: on flag, speed, acceleration, distance. Motor 2
    // starts at index 4. The flags travel as 1.0 and 0.0 because the array holds doubles.
    const std::array<double, 8> values = { ParamFlag(params, QStringLiteral("channel1")) ? 1.0 : 0.0,
        BoardNumber(ParamNumber(params, QStringLiteral("speed1"))),
        BoardNumber(ParamNumber(params, QStringLiteral("accel1"))),
        BoardNumber(ParamNumber(params, QStringLiteral("distance1"))),
        ParamFlag(params, QStringLiteral("channel2")) ? 1.0 : 0.0,
        BoardNumber(ParamNumber(params, QStringLiteral("speed2"))),
        BoardNumber(ParamNumber(params, QStringLiteral("accel2"))),
        BoardNumber(ParamNumber(params, QStringLiteral("distance2"))) };
    OrvikInterface* board = FindCodingBoard(params, ActuvoType);
    if (unit < 0 || unit > 3) {
        qWarning() << "The block page named the stepper unit" << unit
                   << "which is none of 0 to 3: nothing sent";
        result.insert(BoardResultKey, false);
        return;
    }
    result.insert(BoardResultKey, board != nullptr && board->SetActuvoDualStepper(values, unit));
}

void SenseAndControlTool::DriveActuvoDCMotor(const QJsonObject& params, QJsonObject& result)
{
    // A port out of range is moved to the nearest end, so 7 drives port 3; the on/off signal
    // refuses such a port instead.
    const int port = std::clamp(ParamInteger(params, QStringLiteral("port")), 0, 3);
    const double fraction = BoardNumber(ParamNumber(params, QStringLiteral("percent"))) / 100.0;
    // The sign picks the byte and the size gives the duty. Port 1 at -50 percent: trunc(127.5) =
    // 127 goes into byte 2 * 1 + 1 = 3, with mask 3 << 2 = 12 for bytes 2 and 3, and byte 2 stays
    // 0. The limit of 255 is applied before the cast to int, which a huge percentage would
    // otherwise overflow.
    const int duty = fraction == 0.0 ? 0 : int(std::min(std::trunc(std::abs(fraction) * 255.0), 255.0));
    QByteArray bytes(BoardSignalCount, '\0');
    bytes[2 * port + (fraction < 0.0 ? 1 : 0)] = char(duty);
    OrvikInterface* board = FindCodingBoard(params, ActuvoType);
    result.insert(BoardResultKey,
        board != nullptr && board->SetActuvoSignals(3 << (2 * port), BoardSignalPeriod, bytes));
}

void SenseAndControlTool::SwitchActuvoSignal(const QJsonObject& params, QJsonObject& result)
{
    const int port = ParamInteger(params, QStringLiteral("port"));
    OrvikInterface* board = FindCodingBoard(params, ActuvoType);
    // This has to come before the byte is written, since the port makes the index.
    if (board == nullptr || port < 0 || port > 3) {
        result.insert(BoardResultKey, false);
        return;
    }
    QByteArray bytes(BoardSignalCount, '\0');
    bytes[2 * port] = ParamFlag(params, QStringLiteral("on")) ? char(0xFF) : char(0);
    // The mask holds just the port's first signal: port 2 writes byte 4 with mask 1 << 4 = 16.
    result.insert(BoardResultKey, board->SetActuvoSignals(1 << (2 * port), 0, bytes));
}

void SenseAndControlTool::DriveActuvoGrowLight(const QJsonObject& params, QJsonObject& result)
{
    const bool second = ParamInteger(params, QStringLiteral("port")) > 0;
    QByteArray bytes(BoardSignalCount, '\0');
    // A light spans four bytes, red in its first and blue in its third; the other two stay 0
    // though the mask covers them. For the second light, red and blue are bytes 4 and 6 under mask
    // 0xF0.
    const int offset = second ? 4 : 0;
    bytes[offset] = GrowLightDuty(ParamInteger(params, QStringLiteral("R")));
    bytes[offset + 2] = GrowLightDuty(ParamInteger(params, QStringLiteral("B")));
    OrvikInterface* board = FindCodingBoard(params, ActuvoType);
    result.insert(BoardResultKey,
        board != nullptr && board->SetActuvoSignals(second ? 0xF0 : 0x0F, BoardSignalPeriod, bytes));
}

// ---- Device code ----

bool SenseAndControlTool::AssembleOrvcode(
    const QString& text, bool withHeader, QByteArray& image, QString& error)
{
    // Both outputs are emptied first, so a failed call leaves no earlier image behind.
    image.clear();
    error.clear();
    OrvcodeAssembler assembler;
    if (!assembler.Assemble(text)) {
        error = assembler.mErrors;
        return false;
    }
    // The size tested is that of the code before a header is added: 65535 bytes pass, 65536 are
    // refused.
    if (assembler.mImage.size() > MostUploadCodeBytes) {
        error = QStringLiteral("The device code of %1 bytes is longer than the %2 bytes a board takes")
                    .arg(assembler.mImage.size())
                    .arg(MostUploadCodeBytes);
        qWarning().noquote() << error;
        return false;
    }
    image = withHeader ? OrvcodeAssembler::UploadImage(assembler.mImage) : assembler.mImage;
    return true;
}

void SenseAndControlTool::UploadOrvcode(const QJsonObject& params, QJsonObject& result)
{
    // The failure answer is written first. A later insert under the same key replaces it, so the
    // early returns still leave a full answer.
    result.insert(BoardErrorTextKey, QString());
    result.insert(BoardResultKey, false);
    // The board is sought before the text is assembled, so without one the page hears of the
    // connection and not of errors in its code.
    OrvikInterface* board = FindCodingBoard(params, ActuvoType);
    result.insert(BoardConnectErrorKey, board == nullptr);
    if (board == nullptr)
        return;
    QByteArray image;
    QString error;
    if (!AssembleOrvcode(ParamText(params, QStringLiteral("orvcode")), true, image, error)) {
        result.insert(BoardErrorTextKey, error);
        return;
    }
    // A refused upload answers false with the error text left empty, as that text comes from
    // assembling alone.
    result.insert(BoardResultKey, board->UploadActuvoCode(image, image.size()));
}

void SenseAndControlTool::StartOrvcode(const QJsonObject& params, QJsonObject& result)
{
    OrvikInterface* board = FindCodingBoard(params, ActuvoType);
    result.insert(BoardConnectErrorKey, board == nullptr);
    const bool start = ParamFlag(params, QStringLiteral("start"));
    result.insert(
        BoardResultKey, board != nullptr && board->ExecuteOrvcode(start ? 1 : 0, PageExecutionFlag));
}

void SenseAndControlTool::ClearOrvcode(const QJsonObject& params, QJsonObject& result)
{
    OrvikInterface* board = FindCodingBoard(params, ActuvoType);
    result.insert(BoardConnectErrorKey, board == nullptr);
    // One zero byte, not an empty array, so the upload is given a size of 1. It does not pass
    // through AssembleOrvcode, which means no header is put before it here.
    const QByteArray empty(1, '\0');
    result.insert(BoardResultKey, board != nullptr && board->UploadActuvoCode(empty, empty.size()));
}
