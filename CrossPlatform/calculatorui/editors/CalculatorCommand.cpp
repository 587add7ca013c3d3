/*
 * Gives undo commands their shared steps: deleting, restoring and renaming data sources in the
 * repository, and adding or removing the rows of definitions that a command creates. Repository
 * steps are static and work from an id alone, while row steps go through the services of the
 * window. The created names and ids are kept as two parallel lists. InsertCreatedDefinitions fills
 * the ids, and DeleteCreatedDefinitions and ReinsertCreatedDefinitions then use them, so the
 * insertion has to run first.
 */
#include "CrossPlatform/calculatorui/editors/CalculatorCommand.h"

#include "CrossPlatform/calculatorui/editors/ICalculatorEditServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"

CalculatorCommand::CalculatorCommand(QObject* window, const QString& text)
    : QUndoCommand(text)
    , mWindow(window)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    mTransaction.reset(manager ? manager->CreateTransactionInfo(2) : new ZCalcTransactionInfo(2));
}

// Defined here because the header only declares the transaction type, and the unique_ptr needs the
// complete type to delete it.
CalculatorCommand::~CalculatorCommand() = default;

// The pointer turns null when the window is destroyed, and the cast of a null or unrelated object
// gives null too, so callers test the result each time.
ICalculatorEditServices* CalculatorCommand::Services() const
{
    return dynamic_cast<ICalculatorEditServices*>(mWindow.data());
}

void CalculatorCommand::SetKindUnlessKept(int kind)
{
    if (mTransaction->GetKind() != 4)
        mTransaction->SetKind(kind);
}

void CalculatorCommand::DeleteCalculationDataSource(const QUuid& id)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (id.isNull() || !repository)
        return;
    if (ZData::IDataSource* source = repository->FindDataSource(id)) {
        const int type = source->GetSourceType();
        // These are the types that are unbound from their expression before they go; a source of
        // another type is deleted as it is.
        if (type == 1007 || type == 1016 || type == 1017 || type == 101) {
            if (auto* calculation = dynamic_cast<ZData::ICommonCalculationSource*>(source))
                calculation->SetExpression(nullptr, false, false);
        }
    }
    repository->DeleteDataSource(id, true);
}

void CalculatorCommand::UndeleteDataSource(const QUuid& id)
{
    if (ZDataRepository* repository = ZDataRepository::Instance(); repository && !id.isNull())
        repository->UndeleteDataSource(id);
}

// False as well for a null id, a missing repository or a source that is not found.
bool CalculatorCommand::IsMeasurementSource(const QUuid& id)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository && !id.isNull() ? repository->FindDataSource(id) : nullptr;
    return source && source->GetSourceType() >= 1000 && source->GetSourceType() <= 1017;
}

bool CalculatorCommand::RenameDataSource(const QUuid& id, const QString& name)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository && !id.isNull() ? repository->FindDataSource(id) : nullptr;
    if (!source)
        return false;
    source->SetLongName(name);
    return true;
}

QString CalculatorCommand::LongNameOf(const QUuid& id)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository && !id.isNull() ? repository->FindDataSource(id) : nullptr;
    return source ? source->GetLongName() : QString();
}

void CalculatorCommand::InsertCreatedDefinitions(int row, bool reevaluate)
{
    ICalculatorEditServices* services = Services();
    if (!services)
        return;
    // A repeated run starts with an empty id list; old ids left in it would no longer match the
    // names by index.
    mCreatedIds.clear();
    // Inserting each one right below the row, last first, leaves them in the list's order.
    for (int i = mCreatedNames.size() - 1; i >= 0; --i) {
        const QUuid id
            = services->InsertNamedEmptyExpressionAt(row + 1, mCreatedNames.at(i), QUuid(), reevaluate);
        if (id.isNull()) {
            // A name whose row could not be made is dropped, so that both lists keep the same
            // length and order. Going from the back makes the removal harmless to the indexes
            // still to come.
            mCreatedNames.removeAt(i);
            continue;
        }
        // Prepended because the loop runs backwards. With row 3 and names a and b, b goes in at 4,
        // then a at 4 pushes it to 5, and the ids end up as a, b.
        mCreatedIds.prepend(id);
        mTransaction->AddCreatedSource(id);
    }
}

// The sources are deleted even when the window is gone; just the row removal is skipped. Both
// lists are kept, since ReinsertCreatedDefinitions needs them.
void CalculatorCommand::DeleteCreatedDefinitions()
{
    ICalculatorEditServices* services = Services();
    for (int i = mCreatedIds.size() - 1; i >= 0; --i) {
        DeleteCalculationDataSource(mCreatedIds.at(i));
        if (services)
            services->RemoveExpressionById(mCreatedIds.at(i), true, nullptr);
    }
}

void CalculatorCommand::ReinsertCreatedDefinitions(int row)
{
    ICalculatorEditServices* services = Services();
    if (!services)
        return;
    // The answer comes from the repository's current state, so the command's own source has to be
    // back before this call.
    const bool reevaluate = IsMeasurementSource(mExpressionId);
    // Names and ids are paired by index. If there were more names than ids, the loop would stop at
    // once and restore nothing.
    for (int i = mCreatedNames.size() - 1; i >= 0 && i < mCreatedIds.size(); --i) {
        // The source is restored before its row, which is inserted under the same id.
        UndeleteDataSource(mCreatedIds.at(i));
        services->InsertNamedEmptyExpressionAt(row + 1, mCreatedNames.at(i), mCreatedIds.at(i), reevaluate);
    }
}
