#pragma once
#include "hardware/measurements/IOrvcodeHost.h"
#include "hardware/measurements/OrvcodeAssembler.h"
#include "hardware/measurements/OrvcodeListFunctions.h"
#include "hardware/measurements/OrvcodeMachine.h"
#include "hardware/measurements/OrvcodeTextFunctions.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVector>

#include <cstring>

// The device-code machine run on this thread without the device-code thread: texts and lists as the
// thread answers them, and the hardware built-ins 1 to 14 recorded (number and argument cells) in place
// of a board. Symbols name operands as the thread does.
class OrvcodeMachineRunner : public IOrvcodeHost
{
public:
    struct HardwareCall
    {
        int mNumber;
        QVector<float> mArguments;
    };

    OrvcodeMachineRunner()
        : mMachine(mMemory, *this)
    {
    }

    // Assembles the text and loads it; false when it does not assemble.
    bool Load(const QString& text)
    {
        OrvcodeAssembler assembler;
        if (!assembler.Assemble(text)) {
            mErrors = assembler.mErrors;
            return false;
        }
        mSymbols = assembler.mSymbols;
        return LoadImage(assembler.mImage);
    }
    // Loads raw bytes as an image; false when the machine refuses it.
    bool LoadImage(const QByteArray& image)
    {
        mMemory = image;
        mMemory.append(QByteArray(qMax(0, OrvcodeMachine::MemorySize - mMemory.size()), '\0'));
        mMemory.resize(OrvcodeMachine::MemorySize);
        const bool loaded
            = mMachine.Reset(image.size(), OrvcodeMachine::StackSize, OrvcodeMachine::MemorySize);
        mMachine.Heap().HeapReset(OrvcodeMachine::HeapStart, OrvcodeMachine::HeapSize);
        return loaded;
    }
    // Steps until the machine stops or the budget is spent; the status.
    int Run(int budget = 100000)
    {
        while (budget-- > 0 && mMachine.Step()) { }
        return mMachine.GetStatus();
    }
    // The cell k places below the top of the stack (0 the top).
    quint32 Cell(int k = 0) const
    {
        quint32 cell = 0;
        mMachine.ReadBytes(mMachine.GetSP() - 4 * (k + 1), &cell, 4);
        return cell;
    }
    float Top(int k = 0) const { return OrvcodeMachine::ToFloat(Cell(k)); }
    int Depth() const { return (mMachine.GetSP() - mMachine.GetStackBase()) / 4; }
    QByteArray TextOf(quint32 cell) const { return mMachine.Heap().TextOf(cell); }

    bool CallBuiltIn(int number, quint32* t) override
    {
        *t = OrvcodeMachine::FromFloat(0.0f);
        if (number >= 1 && number <= 14) {
            HardwareCall call { number, {} };
            for (int k = 0; k < mHardwareArguments && mMachine.GetFP() + 4 * k < mMachine.GetSP(); ++k)
                call.mArguments << OrvcodeMachine::ToFloat(mMachine.FrameRead(k));
            mHardwareCalls << call;
            return true;
        }
        if (number >= OrvcodeListFunctions::First && number <= OrvcodeListFunctions::Last) {
            OrvcodeListFunctions::Call(mMachine, number, t);
            return true;
        }
        if (number >= OrvcodeTextFunctions::First && number <= OrvcodeTextFunctions::Last) {
            OrvcodeTextFunctions::Call(mMachine, number, t);
            return true;
        }
        return false;
    }
    QString SymbolName(int number) override
    {
        for (auto symbol = mSymbols.constBegin(); symbol != mSymbols.constEnd(); ++symbol) {
            if (symbol.value() == number)
                return symbol.key();
        }
        return QString();
    }

    QByteArray mMemory;
    OrvcodeMachine mMachine;
    QMap<QString, int> mSymbols;
    QString mErrors;
    QVector<HardwareCall> mHardwareCalls;
    int mHardwareArguments = 10;
};
