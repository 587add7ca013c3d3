/*
 * Stands in for an interface board by writing each command into a journal as text, with its
 * arguments, and answering from fields the test sets. The commands pass through NoteBoard, which
 * adds the board's name and marks calls made off the main thread. Status reads can also report
 * busy for a set number of times, or fail.
 */
#include "tests/support/hardware/BoardRecordingInterface.h"

#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

BoardRecordingInterface::BoardRecordingInterface(CallJournal& journal, const QString& name, int type)
    : mBoardJournal(journal)
    , mBoardName(name)
{
    SetType(type);
    SetIdentifier(name);
}

bool BoardRecordingInterface::NoteBoard(const QString& call)
{
    QCoreApplication* application = QCoreApplication::instance();
    // Without an application object there is no main thread to compare with, so the call is marked
    // too. For a board "A", ResetActuvo gives "A:ResetActuvo", or "A:ResetActuvo off main" from
    // another thread.
    const bool onMain = application && QThread::currentThread() == application->thread();
    mBoardJournal.Add(mBoardName + QLatin1Char(':') + (onMain ? call : call + QStringLiteral(" off main")));
    return true;
}

bool BoardRecordingInterface::SetKiwetLed(int x, int y, int level)
{
    return NoteBoard(QStringLiteral("SetKiwetLed(%1,%2,%3)").arg(x).arg(y).arg(level));
}

bool BoardRecordingInterface::SetRgbLeds(int colour, int value)
{
    // The colour is written unsigned, so one with the top bit set does not appear negative: -1
    // reads 4294967295.
    return NoteBoard(QStringLiteral("SetRgbLeds(%1,%2)").arg(quint32(colour)).arg(value));
}

bool BoardRecordingInterface::SendAccessoryCommand(int mask, int states)
{
    return NoteBoard(QStringLiteral("SendAccessoryCommand(%1,%2)").arg(quint32(mask)).arg(quint32(states)));
}

bool BoardRecordingInterface::SetActuvoServo(int flags, double value, double time)
{
    return NoteBoard(QStringLiteral("SetActuvoServo(%1,%2,%3)").arg(flags).arg(value).arg(time));
}

bool BoardRecordingInterface::SetActuvoDualStepper(const std::array<double, 8>& values, int unit)
{
    QStringList parts;
    // Six significant digits at most, so 0.1234567 is noted as 0.123457.
    for (double value : values)
        parts << QString::number(value);
    return NoteBoard(
        QStringLiteral("SetActuvoDualStepper(%1,%2)").arg(parts.join(QLatin1Char(','))).arg(unit));
}

bool BoardRecordingInterface::SetActuvoSignals(int mask, int value, const QByteArray& bytes)
{
    // Bytes 0x01 and 0xFF appear as "01 ff"; an empty array leaves nothing after the last comma.
    return NoteBoard(QStringLiteral("SetActuvoSignals(%1,%2,%3)")
                         .arg(mask)
                         .arg(value)
                         .arg(QString::fromLatin1(bytes.toHex(' '))));
}

bool BoardRecordingInterface::GetActuvoStepperInfo(int* first, int* second, int* third, int* fourth)
{
    NoteBoard(QStringLiteral("GetActuvoStepperInfo"));
    // A failing read is already in the journal, but leaves the outputs untouched and uses up no
    // busy read.
    if (mFailStatusReads)
        return false;
    // The count is shared with GetActuvoServoInfo. Set to 2, the next two successful reads of
    // either kind report busy and the third reports idle.
    const int busy = mBusyReads > 0 ? 1 : 0;
    if (busy)
        --mBusyReads;
    for (int* out : { first, second, third, fourth }) {
        if (out)
            *out = busy;
    }
    return true;
}

bool BoardRecordingInterface::GetActuvoServoInfo(bool* first, bool* second)
{
    NoteBoard(QStringLiteral("GetActuvoServoInfo"));
    if (mFailStatusReads)
        return false;
    const bool busy = mBusyReads > 0;
    if (busy)
        --mBusyReads;
    if (first)
        *first = busy;
    if (second)
        *second = busy;
    return true;
}

bool BoardRecordingInterface::ExecuteOrvcode(int first, int second)
{
    return NoteBoard(QStringLiteral("ExecuteOrvcode(%1,%2)").arg(first).arg(second));
}

bool BoardRecordingInterface::ResetActuvo()
{
    return NoteBoard(QStringLiteral("ResetActuvo"));
}

bool BoardRecordingInterface::FireCartAccessory()
{
    NoteBoard(QStringLiteral("FireCartAccessory"));
    // The answer is the test's choice, unlike NoteBoard's constant true.
    return mFireAnswer;
}

bool BoardRecordingInterface::ApplyOutputState(OrvikOutput* output)
{
    return NoteBoard(QStringLiteral("Output(%1,%2)").arg(output->IsEnabled()).arg(output->GetDCVoltage()));
}

bool BoardRecordingInterface::UpdateOutputDcVoltage(OrvikOutput* output)
{
    return NoteBoard(QStringLiteral("OutputVoltage(%1)").arg(output->GetDCVoltage()));
}

QVector<Korvel::IOutput*> BoardRecordingInterface::GetOutputs()
{
    QVector<Korvel::IOutput*> outputs;
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        // Channels without an output are skipped, so positions here are not channel positions: if
        // only the first and third channels have one, the third channel's output is at index 1.
        if (Korvel::IOutput* output = channel->GetOutput())
            outputs.append(output);
    }
    return outputs;
}
