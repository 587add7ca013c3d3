#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>
#include <QUuid>

#include <initializer_list>

class ICalculationOwner;
class VNExpressionValueMonitor;
namespace ZCalcParserLib {
class ICalculationExpressionAccess;
}

// The base of the undo commands of an output parameter's expression. The parameter is reached through
// its owner face only while the owner object lives (the widget owns the value monitor too), so a
// command whose widget is gone does nothing. A command that names an output holds a use of it for its
// whole life.
class UndoExpressionCommand : public QUndoCommand
{
public:
    UndoExpressionCommand(ICalculationOwner* owner, VNExpressionValueMonitor* monitor);
    ~UndoExpressionCommand() override;

    // Pushes the commands as one undo step named text; one command is pushed alone.
    static void PushAsOneStep(const QString& text, std::initializer_list<QUndoCommand*> commands);

    // Unbinds the calculation from its expression and deletes its source, kept for undo; null does nothing.
    static void DeleteCalculation(const QUuid& id);
    static void UndeleteCalculation(const QUuid& id);
    // Deletes the calculation and has the calculator remove its expression as deleted.
    static void RemoveCalculation(const QUuid& id);
    static bool RenameCalculation(const QUuid& id, const QString& name);

    QUuid GetOutputId() const { return mOutputId; }

protected:
    // Null once the owner is gone.
    ICalculationOwner* Owner() const;
    VNExpressionValueMonitor* Monitor() const;
    // The expression the parameter follows now, and its data source.
    ZCalcParserLib::ICalculationExpressionAccess* Followed() const;
    QUuid FollowedId() const;
    // The first text with the owner's parameter name, or the second without one.
    QString TextFor(int withName, int withoutName) const;
    // A use of the owner's output for the life of this command.
    void HoldOutputUse();

    bool mFirstRedo = true;

private:
    QPointer<QObject> mOwnerObject;
    ICalculationOwner* mOwner;
    VNExpressionValueMonitor* mMonitor;
    QUuid mOutputId;
};
