#include "hardware/measurements/OrvcodeMachine.h"

#include "hardware/measurements/IOrvcodeHost.h"
#include "hardware/measurements/OrvcodeTraceLog.h"

#include <QDebug>
#include <QRandomGenerator>

#include <cmath>
#include <cstring>
#include <limits>

Q_LOGGING_CATEGORY(OrvcodeTraceLog, "velmarin.orvcode.trace")

namespace {

constexpr int OrvcodeOpcodeCount = 57;
constexpr double OrvcodeDegreesPerRadian = 180.0 / M_PI;

const char* const OrvcodeOpcodeNames[OrvcodeOpcodeCount] = { "nop", "add", "sub", "mul", "div", "mod", "pow",
    "atan2", "randi", "limit", "neg", "sqrt", "log", "ln", "exp", "pow10", "sin", "cos", "tan", "asin",
    "acos", "atan", "abs", "sign", "round", "rndup", "rnddn", "rand", "and", "or", "not", "???", "iseq",
    "isne", "islt", "isgt", "isle", "isge", "???", "???", "push", "pushi", "pushf", "pusht", "pop", "popt",
    "dup", "???", "jmp", "jmpt", "jmpf", "pusha", "popf", "call", "callx", "ret", "exit" };

bool IsIllegalOpcode(int opcode)
{
    return opcode >= OrvcodeOpcodeCount || opcode == 31 || opcode == 38 || opcode == 39 || opcode == 47;
}

// What the trace shows after the opcode: nothing, a 16-bit operand or the immediate.
enum OrvcodeTraceOperand { NoTraceOperand, Operand16, OperandFloat };

OrvcodeTraceOperand TraceOperandOf(int opcode)
{
    switch (opcode) {
    case 40:
    case 44:
    case 48:
    case 49:
    case 50:
    case 53:
    case 54:
        return Operand16;
    case 41:
        return OperandFloat;
    default:
        return NoTraceOperand;
    }
}

// A popped frame register must be a whole number in the range.
bool PoppedRegister(float value, int low, int high, int& out)
{
    if (!std::isfinite(value) || value < float(low) || value > float(high) || value != std::trunc(value))
        return false;
    out = int(value);
    return true;
}

} // namespace

OrvcodeMachine::OrvcodeMachine(QByteArray& memory, IOrvcodeHost& host)
    : mMemory(memory)
    , mHost(host)
    , mHeap(*this)
{
}

float OrvcodeMachine::ToFloat(quint32 cell)
{
    float value;
    std::memcpy(&value, &cell, sizeof value);
    return value;
}

quint32 OrvcodeMachine::FromFloat(float value)
{
    quint32 cell;
    std::memcpy(&cell, &value, sizeof cell);
    return cell;
}

bool OrvcodeMachine::IsTrue(quint32 cell)
{
    return ToFloat(cell) != 0.0f;
}

int OrvcodeMachine::TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

bool OrvcodeMachine::Reset(int codeEnd, int stackSize, int memorySize)
{
    mMemorySize = memorySize;
    mStackSize = (stackSize + 3) & ~3;
    mStackBase = (codeEnd + 3) & ~3;
    mStatus = Running;
    mPC = 0;
    mFP = 0;
    mSP = mStackBase;
    if (mStackBase + mStackSize > HeapStart) {
        qWarning().noquote() << QString::asprintf(
            "Orvcode image of %d bytes leaves no room for its stack below 0x%04x", codeEnd, HeapStart);
        mStatus = IllegalAddress;
        return false;
    }
    return true;
}

bool OrvcodeMachine::ReadBytes(int address, void* bytes, int n) const
{
    if (address < 0 || n < 0 || qint64(address) + n > qint64(mMemory.size())) {
        std::memset(bytes, 0, std::size_t(qMax(n, 0)));
        return false;
    }
    std::memcpy(bytes, mMemory.constData() + address, std::size_t(n));
    return true;
}

bool OrvcodeMachine::WriteBytes(int address, const void* bytes, int n)
{
    if (address < 0 || n < 0 || qint64(address) + n > qint64(mMemory.size()))
        return false;
    std::memcpy(mMemory.data() + address, bytes, std::size_t(n));
    return true;
}

quint8 OrvcodeMachine::ReadByte(int address) const
{
    quint8 byte = 0;
    ReadBytes(address, &byte, 1);
    return byte;
}

void OrvcodeMachine::Push(quint32 cell)
{
    if (mSP < mStackBase + mStackSize) {
        WriteBytes(mSP, &cell, 4);
        mSP += 4;
        return;
    }
    qWarning() << "Stack Overflow";
    mStatus = StackOverflow;
}

quint32 OrvcodeMachine::Pop()
{
    if (mSP > mStackBase) {
        mSP -= 4;
        quint32 cell = 0;
        ReadBytes(mSP, &cell, 4);
        return cell;
    }
    qWarning() << "Stack Underflow";
    mStatus = StackUnderflow;
    return 0;
}

quint32 OrvcodeMachine::Read32(int address)
{
    if (address < mMemorySize) {
        quint32 cell = 0;
        ReadBytes(address, &cell, 4);
        return cell;
    }
    qWarning().noquote() << QString::asprintf(
        "Read32 addr 0x%04x/0x%04x out of range", unsigned(address), unsigned(mMemorySize));
    mStatus = MemoryOutOfRange;
    return 0;
}

void OrvcodeMachine::Write32(int address, quint32 cell)
{
    if (address >= mMemorySize) {
        qWarning().noquote() << QString::asprintf(
            "Write32 addr 0x%04x/0x%04x out of range", unsigned(address), unsigned(mMemorySize));
        mStatus = MemoryOutOfRange;
        return;
    }
    quint32 old = 0;
    ReadBytes(address, &old, 4);
    mHeap.Release(old);
    WriteBytes(address, &cell, 4);
    mHeap.Retain(cell);
}

quint32 OrvcodeMachine::FrameRead(int k)
{
    const int address = mFP + 4 * k;
    if (mFP >= 0 && address < mStackBase + mStackSize) {
        quint32 cell = 0;
        ReadBytes(address, &cell, 4);
        return cell;
    }
    qWarning().noquote() << QString::asprintf("Frame read out of range: FP=%d, offset=%d", mFP, k);
    mStatus = FrameReadOutOfRange;
    return 0;
}

void OrvcodeMachine::FrameWrite(int k, quint32 cell)
{
    const int address = mFP + 4 * k;
    if (mFP >= 0 && address < mStackBase + mStackSize) {
        WriteBytes(address, &cell, 4);
        return;
    }
    qWarning().noquote() << QString::asprintf("Frame write out of range: FP=%d, offset=%d", mFP, k);
    mStatus = FrameWriteOutOfRange;
}

quint32 OrvcodeMachine::ReadPC8()
{
    if (mPC < mStackBase)
        return ReadByte(mPC++);
    qWarning().noquote() << QString::asprintf(
        "ReadPC8 addr 0x%04x/0x%04x out of range", unsigned(mPC), unsigned(mStackBase));
    mStatus = IllegalAddress;
    return 0;
}

quint32 OrvcodeMachine::ReadPC16()
{
    if (mPC < mStackBase - 1) {
        const quint32 value = ReadByte(mPC) | (quint32(ReadByte(mPC + 1)) << 8);
        mPC += 2;
        return value;
    }
    qWarning().noquote() << QString::asprintf(
        "ReadPC16 addr 0x%04x/0x%04x out of range", unsigned(mPC), unsigned(mStackBase));
    mStatus = IllegalAddress;
    return 0;
}

quint32 OrvcodeMachine::ReadPC32()
{
    if (mPC < mStackBase - 3) {
        quint32 value = 0;
        ReadBytes(mPC, &value, 4);
        mPC += 4;
        return value;
    }
    qWarning().noquote() << QString::asprintf(
        "ReadPC32 addr 0x%04x/0x%04x out of range", unsigned(mPC), unsigned(mStackBase));
    mStatus = IllegalAddress;
    return 0;
}

bool OrvcodeMachine::Step()
{
    if (mStatus != Running)
        return false;
    if (mPC >= mStackBase) {
        qWarning().noquote() << QString::asprintf(
            "Illegal address 0x%04x/0x%04x", unsigned(mPC), unsigned(mStackBase));
        mStatus = IllegalAddress;
        return false;
    }
    const int address = mPC;
    const int opcode = int(ReadPC8());
    if (IsIllegalOpcode(opcode)) {
        qWarning().noquote() << QString::asprintf(
            "Illegal opcode 0x%02x at addr 0x%04x", unsigned(opcode), unsigned(address));
        mStatus = IllegalOpcode;
        return false;
    }
    const bool tracing = OrvcodeTraceLog().isDebugEnabled();
    const OrvcodeTraceOperand traced = TraceOperandOf(opcode);
    quint32 peeked = 0;
    QString symbol;
    if (tracing && traced == Operand16) {
        peeked = ReadByte(mPC) | (quint32(ReadByte(mPC + 1)) << 8);
        symbol = mHost.SymbolName(opcode == 54 ? -int(peeked) : int(peeked));
    } else if (tracing && traced == OperandFloat) {
        ReadBytes(mPC, &peeked, 4);
    }
    Execute(opcode);
    if (tracing)
        Trace(address, opcode, traced, peeked, symbol);
    if (mStatus == Exited)
        qDebug() << "Exiting Orvcode VM";
    return true;
}

void OrvcodeMachine::Trace(int address, int opcode, int kind, quint32 operand, const QString& symbol)
{
    QByteArray cells[5];
    for (int i = 0; i < 5; ++i)
        cells[i] = FormatCell(mSP - 4 * (i + 1)).toUtf8();
    const QByteArray name = symbol.toUtf8();
    const char* const op = OrvcodeOpcodeNames[opcode];
    // The printf form of the logger formats once, without a text stream per line.
    if (kind == Operand16) {
        qCDebug(OrvcodeTraceLog, "%04x: op=%-6s(%02x) %04x    %16s SP=%02x TOS=%10s %10s %10s %10s %10s",
            unsigned(address), op, unsigned(opcode), unsigned(operand), name.constData(), unsigned(mSP),
            cells[0].constData(), cells[1].constData(), cells[2].constData(), cells[3].constData(),
            cells[4].constData());
    } else if (kind == OperandFloat) {
        qCDebug(OrvcodeTraceLog, "%04x: op=%-6s(%02x) %7.2f %16s SP=%02x TOS=%10s %10s %10s %10s %10s",
            unsigned(address), op, unsigned(opcode), double(ToFloat(operand)), name.constData(),
            unsigned(mSP), cells[0].constData(), cells[1].constData(), cells[2].constData(),
            cells[3].constData(), cells[4].constData());
    } else {
        qCDebug(OrvcodeTraceLog, "%04x: op=%-6s(%02x)         %16s SP=%02x TOS=%10s %10s %10s %10s %10s",
            unsigned(address), op, unsigned(opcode), name.constData(), unsigned(mSP), cells[0].constData(),
            cells[1].constData(), cells[2].constData(), cells[3].constData(), cells[4].constData());
    }
}

QString OrvcodeMachine::FormatCell(int address) const
{
    quint32 cell = 0;
    ReadBytes(address, &cell, 4);
    const float value = ToFloat(cell);
    if (!std::isnan(value))
        return QString::asprintf("%7.2f", double(value)).left(15);
    if (OrvcodeHeap::IsText(cell)) {
        const QByteArray text = mHeap.TextOf(cell).left(8);
        return QLatin1Char('"') + QString::fromLatin1(text) + QLatin1Char('"');
    }
    if ((cell & 0x7FB00000u) == 0x7F800000u) {
        const int list = OrvcodeHeap::AddressOf(cell);
        if (list == 0)
            return QStringLiteral("List @ Unknown");
        return QString::asprintf("Lst%04x:%d", unsigned(list), int(ReadByte(list)));
    }
    return QStringLiteral("NaN");
}

void OrvcodeMachine::Execute(int opcode)
{
    switch (opcode) {
    case 0:
    case 46:
        break;
    case 40:
        Push(Read32(int(ReadPC16())));
        break;
    case 41:
        Push(ReadPC32());
        break;
    case 42:
        Push(FrameRead(int(ReadPC8())));
        break;
    case 43:
        Push(mT);
        break;
    case 44: {
        const int address = int(ReadPC16());
        Write32(address, Pop());
        break;
    }
    case 45:
        mT = Pop();
        break;
    case 48:
        mPC = int(ReadPC16());
        break;
    case 49:
    case 50: {
        const int target = int(ReadPC16());
        const bool truth = mSP > mStackBase ? IsTrue(Pop()) : (Pop(), false);
        if (truth == (opcode == 49))
            mPC = target;
        break;
    }
    case 51:
        Push(FromFloat(float(ReadPC16())));
        break;
    case 52: {
        const int k = int(ReadPC8());
        FrameWrite(k, Pop());
        break;
    }
    case 53: {
        const int target = int(ReadPC16());
        Call(target, int(ReadPC8()));
        break;
    }
    case 54: {
        const int number = int(ReadPC16());
        CallBuiltIn(number, int(ReadPC8()));
        break;
    }
    case 55:
        Return();
        break;
    case 56:
        mStatus = Exited;
        break;
    default:
        ExecuteArithmetic(opcode);
        break;
    }
}

void OrvcodeMachine::ExecuteArithmetic(int opcode)
{
    auto num = [this](quint32 cell) { return mHeap.NumericValue(cell); };
    auto push = [this](double value) { Push(FromFloat(float(value))); };
    if (opcode == 27)
        return push(double(QRandomGenerator::global()->bounded(32768)) / 32767.0);
    const quint32 x = Pop();
    if (opcode >= 10 && opcode <= 26) {
        const double v = num(x);
        switch (opcode) {
        case 10:
            return push(-v);
        case 11:
            return push(std::sqrt(v));
        case 12:
            return push(std::log10(v));
        case 13:
            return push(std::log(v));
        case 14:
            return push(std::exp(v));
        case 15:
            return push(std::pow(10.0, v));
        case 16:
            return push(std::sin(v * M_PI / 180.0));
        case 17:
            return push(std::cos(v * M_PI / 180.0));
        case 18:
            return push(std::tan(v * M_PI / 180.0));
        case 19:
            return push(std::asin(v) * OrvcodeDegreesPerRadian);
        case 20:
            return push(std::acos(v) * OrvcodeDegreesPerRadian);
        case 21:
            return push(std::atan(v) * OrvcodeDegreesPerRadian);
        case 22:
            return push(std::fabs(v));
        case 23:
            return push(v < 0 ? -1.0 : 1.0);
        case 24:
            return push(std::round(v));
        case 25:
            return push(std::ceil(v));
        case 26:
            return push(std::floor(v));
        }
    }
    if (opcode == 30)
        return push(IsTrue(x) ? 0.0 : 1.0);
    const quint32 y = Pop();
    switch (opcode) {
    case 1:
        return push(double(num(y)) + double(num(x)));
    case 2:
        return push(double(num(x)) - double(num(y)));
    case 3:
        return push(double(num(y)) * double(num(x)));
    case 4:
        return Push(FromFloat(num(x) / num(y)));
    case 5:
        return push(std::fmod(double(num(x)), double(num(y))));
    case 6:
        return push(std::pow(double(num(x)), double(num(y))));
    case 7:
        return push(std::atan2(double(num(x)), double(num(y))) * OrvcodeDegreesPerRadian);
    case 8: {
        const int a = TruncateToInt(num(x));
        const int b = TruncateToInt(num(y));
        const qint64 low = qMin(a, b);
        const qint64 high = qMax(a, b);
        return push(double(low + qint64(QRandomGenerator::global()->generate64() % quint64(high - low + 1))));
    }
    case 9: {
        const quint32 z = Pop();
        const float v = num(x);
        const float low = num(y);
        const float high = num(z);
        return push(v < low ? low : (high < v ? high : v));
    }
    case 28:
        return push(IsTrue(x) && IsTrue(y) ? 1.0 : 0.0);
    case 29:
        return push(IsTrue(x) || IsTrue(y) ? 1.0 : 0.0);
    }
    const int order = mHeap.Compare(y, x);
    switch (opcode) {
    case 32:
        return push(order == 0 ? 1.0 : 0.0);
    case 33:
        return push(order != 0 ? 1.0 : 0.0);
    case 34:
        return push(order == -1 ? 1.0 : 0.0);
    case 35:
        return push(order == 1 ? 1.0 : 0.0);
    case 36:
        return push(order != 1 ? 1.0 : 0.0);
    case 37:
        return push(order != -1 ? 1.0 : 0.0);
    }
}

void OrvcodeMachine::Call(int address, int links)
{
    Push(FromFloat(float(mSP - 4 * links)));
    Push(FromFloat(float(mFP)));
    mFP = mSP - 4 * links - 8;
    Push(FromFloat(float(mPC)));
    mPC = address;
}

void OrvcodeMachine::CallBuiltIn(int number, int links)
{
    const int kept = mFP;
    mFP = mSP - 4 * links;
    const bool known = mHost.CallBuiltIn(number, &mT);
    mSP = mFP;
    mFP = kept;
    if (!known && mStatus == Running)
        mStatus = UnknownBuiltIn;
}

void OrvcodeMachine::Return()
{
    const float pc = ToFloat(Pop());
    const float fp = ToFloat(Pop());
    const float sp = ToFloat(Pop());
    if (mStatus != Running)
        return;
    // The saved registers are stack cells a program may have overwritten.
    int newPC = 0;
    int newFP = 0;
    int newSP = 0;
    if (!PoppedRegister(pc, 0, mStackBase - 1, newPC)) {
        qWarning().noquote() << QString::asprintf("Return to an illegal address %g", double(pc));
        mStatus = IllegalAddress;
        return;
    }
    if (!PoppedRegister(fp, 0, mStackBase + mStackSize, newFP)
        || !PoppedRegister(sp, mStackBase, mStackBase + mStackSize, newSP)) {
        qWarning().noquote() << QString::asprintf(
            "Return with a frame out of range: FP=%g, SP=%g", double(fp), double(sp));
        mStatus = FrameReadOutOfRange;
        return;
    }
    mPC = newPC;
    mFP = newFP;
    mSP = newSP;
}
