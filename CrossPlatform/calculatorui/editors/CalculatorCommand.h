#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QUndoCommand>
#include <QUuid>

#include <memory>

class ICalculatorEditServices;

namespace ZCalcParserLib {
class ICalculationTransactionInfo;
}

// The base of the calculator's undo commands. Data sources are never destroyed here: removals keep
// them in the repository's deleted set, so undo and redo swap them under unchanged ids. The window is
// held weakly; every window step is skipped once it is gone. Owns its transaction record.
class CalculatorCommand : public QUndoCommand
{
public:
    // window: the object behind the window's services (may be null).
    CalculatorCommand(QObject* window, const QString& text);
    ~CalculatorCommand() override;

    virtual QUuid GetExpressionEUID() const { return mExpressionId; }
    virtual QUuid GetReplacedExpressionEUID() const { return QUuid(); }
    // The names the accepted text uses that no row defines; empty definitions of them follow the row.
    virtual void SetCreatedExpressionTexts(const QStringList& names) { mCreatedNames = names; }

    QList<QUuid> GetCreatedExpressionIds() const { return mCreatedIds; }
    ZCalcParserLib::ICalculationTransactionInfo* GetTransaction() const { return mTransaction.get(); }

    // Unbinds a calculated source from its expression and deletes it, kept for undo.
    static void DeleteCalculationDataSource(const QUuid& id);
    static void UndeleteDataSource(const QUuid& id);
    // The live source is a measurement (types 1000 to 1017).
    static bool IsMeasurementSource(const QUuid& id);
    static bool RenameDataSource(const QUuid& id, const QString& name);
    static QString LongNameOf(const QUuid& id);

protected:
    ICalculatorEditServices* Services() const;
    // Kind k unless the record holds 4.
    void SetKindUnlessKept(int kind);

    void InsertCreatedDefinitions(int row, bool reevaluate);
    void DeleteCreatedDefinitions();
    void ReinsertCreatedDefinitions(int row);

    QPointer<QObject> mWindow;
    QUuid mExpressionId;
    QList<QUuid> mCreatedIds;
    QStringList mCreatedNames;
    std::unique_ptr<ZCalcParserLib::ICalculationTransactionInfo> mTransaction;
};
