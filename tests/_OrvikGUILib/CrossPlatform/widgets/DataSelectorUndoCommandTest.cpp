/*
 * Checks the undo commands that give a selector's input another source or another run. A command
 * can carry a state command of the display, and the log written by NotingStateCommand shows how
 * the two are nested: the state command sees the old source on redo and on undo alike. The tests
 * also cover the use count that keeps the new source in use, and the text chosen for a run change.
 */
#include "tests/_OrvikGUILib/CrossPlatform/widgets/ProductSelectorFixture.h"

#include "_OrvikGUILib/CrossPlatform/renderers/DataBundleUndoDataTokenChange.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSetSelectorUndoCommand.h"

#include <QStringList>
#include <QUndoCommand>

namespace {
// A display's state snapshot that notes which source the input shows when it runs.
class NotingStateCommand : public QUndoCommand
{
public:
    // Keeps a plain pointer and a reference and owns neither; the bundle and the log must outlive
    // the command, so the test declares the log outside the command's block.
    NotingStateCommand(ZData::IDataBundle* bundle, QStringList& log)
        : mBundle(bundle)
        , mLog(log)
    {
    }
    void redo() override { mLog << "state redo over " + Shown(); }
    void undo() override { mLog << "state undo over " + Shown(); }

private:
    QString Shown() const
    {
        // Reads the input at the moment of the call, which is what makes the order of the steps
        // visible in the log.
        ZData::IDataSource* source = mBundle->GetInputRepositoryDataSource(0);
        return source ? source->GetLongName() : QStringLiteral("nothing");
    }
    ZData::IDataBundle* mBundle;
    QStringList& mLog;
};

using SelectorCommandTest = ProductSelectorTest;
} // namespace

TEST_F(SelectorCommandTest, TheStateSnapshotWrapsTheTokenChangeAndSourcesStayInUse)
{
    ZSensorMeasurement* position = AddPosition();
    ZSensorMeasurement* pressure = AddPosition(SelectorMetres, QStringLiteral("Pressure"));
    ZData::IDataBundle* bundle = BundleOf(position);
    const int32_t uses = pressure->GetUseCount();
    QStringList log;
    int32_t held = 0;
    {
        DataSelectorUndoCommand command(
            new NotingStateCommand(bundle, log), bundle, 0, pressure->GetDataToken());
        EXPECT_EQ(command.text(), ZResourceManager::GetString(10089));
        // The use is taken on construction, before any redo, so the source is held even while the
        // bundle still shows the other one.
        EXPECT_EQ(pressure->GetUseCount(), uses + 1);
        command.redo();
        EXPECT_EQ(bundle->GetInputRepositoryDataSource(0), pressure);
        command.undo();
        EXPECT_EQ(bundle->GetInputRepositoryDataSource(0), position);
        command.redo();
        EXPECT_EQ(bundle->GetInputRepositoryDataSource(0), pressure);
        // QUndoStack never merges commands whose id is -1, so each choice stays a step of its own.
        EXPECT_EQ(command.id(), -1);
        command.SetInputIndex(3);
        EXPECT_EQ(command.GetTokenChange()->GetInputIndex(), 3);
        // Read after the last redo, when the bundle shows the source too; the drop by one after
        // the block is then the command's own share.
        held = pressure->GetUseCount();
    }
    // Redo runs the state command before the token change and undo runs it after the token is
    // back. In the opposite order these entries would name Pressure.
    EXPECT_EQ(log,
        QStringList({ "state redo over Position", "state undo over Position", "state redo over Position" }));
    EXPECT_EQ(pressure->GetUseCount(), held - 1) << "released with the command";
}

TEST_F(SelectorCommandTest, ARunChangeIsNamedByTheKindOfDataSetAndWhereItWasChosen)
{
    ZSensorMeasurement* position = AddPosition();
    ZDataSet* run = AddRunDataSet(*position, 1);
    ZData::IDataBundle* bundle = BundleOf(position);
    ZDataToken runToken = position->GetDataToken();
    runToken.SetDataSetID(run->GetID());
    ZDataToken noRun = position->GetDataToken();
    // A new random id matches no data set in the repository, so this token names a run that cannot
    // be found, and the command takes the wording for no run.
    noRun.SetDataSetID(QUuid::createUuid());
    struct Case
    {
        const ZDataToken* mToken;
        bool mFromTable;
        int mText;
    };
    const Case cases[] = {
        { &runToken, false, 10089 },
        { &noRun, false, 12741 },
        { &runToken, true, 12742 },
        { &noRun, true, 12743 },
    };
    for (const Case& c : cases) {
        // A null state command is allowed; the redo and undo below work on the token alone.
        DataSetSelectorUndoCommand command(nullptr, bundle, 0, *c.mToken, c.mFromTable);
        EXPECT_EQ(command.text(), ZResourceManager::GetString(c.mText)) << c.mText;
    }
    DataSetSelectorUndoCommand change(nullptr, bundle, 0, runToken, false);
    change.redo();
    EXPECT_EQ(bundle->GetInputDataInfo(0), run);
    change.undo();
    change.redo();
    EXPECT_EQ(bundle->GetInputDataInfo(0), run);
}
