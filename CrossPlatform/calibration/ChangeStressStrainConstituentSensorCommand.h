#pragma once
#include <QUndoCommand>
#include <QUuid>

namespace Korvel {
class IStressStrainInterface;
} // namespace Korvel

// New constituent sensors of a stress-strain apparatus, named by identifiers: redo sets each
// constituent that differs from the one the apparatus had when the command was made, undo sets those
// back. The apparatus is found afresh at every step; a missing one is left alone. Pushed inside a
// macro, so it has no text. Main thread.
class ChangeStressStrainConstituentSensorCommand : public QUndoCommand
{
public:
    ChangeStressStrainConstituentSensorCommand(
        const QUuid& apparatus, const QUuid& newFirst, const QUuid& newSecond);
    ~ChangeStressStrainConstituentSensorCommand() override;

    void undo() override;
    void redo() override;

    // The apparatus's stress-strain interface; null when the sensor is gone or no apparatus.
    Korvel::IStressStrainInterface* FindApparatus() const;
    // Whether the new pair differs from the one read at construction.
    bool ChangesSomething() const { return mOldFirst != mNewFirst || mOldSecond != mNewSecond; }

private:
    void Apply(const QUuid& first, const QUuid& second);

    QUuid mApparatus;
    QUuid mNewFirst;
    QUuid mNewSecond;
    QUuid mOldFirst;
    QUuid mOldSecond;
};
