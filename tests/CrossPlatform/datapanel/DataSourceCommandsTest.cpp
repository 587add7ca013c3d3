/*
 * Pushes the data panel's commands onto the application's undo stack and checks the repository
 * after the push, each undo and each redo. A push runs the command's redo at once, so its effect
 * is expected right after it. The tests work through ids and pointers noted before a deletion: the
 * id shows that an object is gone, and the pointer shows that undo brings back the same object and
 * not a copy. Command texts are read before the push, while the test still holds the command.
 */
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"

#include "CrossPlatform/datapanel/ChangeRunColorUndoCommand.h"
#include "CrossPlatform/datapanel/DataSourceDeletion.h"
#include "CrossPlatform/datapanel/DataSourceVisibilityChange.h"
#include "CrossPlatform/datapanel/GeneralDataSetDeletion.h"
#include "CrossPlatform/datapanel/SnapshotDataSetCreation.h"
#include "CrossPlatform/datapanel/UEDDataSetDeletion.h"
#include "CrossPlatform/datapanel/UndoDeleteDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataUndoRenameIDataInfo.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

// A repository with user-entered data and the undo stack recording.
class DataSourceCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override
    {
        // The stack goes first, because its commands can hold sources and data sets that came from
        // the repository.
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }

    ZData::IDataSource* UserData(const QString& name)
    {
        return mRepository->GetDataSource(mRepository->CreateUserEnteredData(name, 3, 0, 0).GetEUID());
    }
    // Gives null for a source of any other kind; the callers here pass sources made by UserData().
    static ZData::IUserEnteredDataMeasurement* UserMeasurement(ZData::IDataSource* source)
    {
        return dynamic_cast<ZData::IUserEnteredDataMeasurement*>(source);
    }
    ZDataSet* NewUserDataSet(ZData::IDataSource* source, const QString& name)
    {
        // Starts out null and is filled by CreateDataSet(); the data set is then looked up by it.
        QUuid id;
        UserMeasurement(source)->CreateDataSet(id, name);
        return UserMeasurement(source)->GetDataSet(id);
    }
    // A histogram snapshot measurement over the base with a data set of the given id.
    ZSnapshotMeasurement* Snapshot(ZData::IDataSource* base, QUuid& dataSetId)
    {
        const ZDataToken token
            = mRepository->CreateSnapshotMeasurement(6, base->GetLongName(), base->GetEUID(), 1);
        // The repository returns the general source type, so the cast decides whether this really
        // is a snapshot measurement. If not, no data set is made and the caller gets null.
        auto* snapshot = dynamic_cast<ZSnapshotMeasurement*>(mRepository->GetDataSource(token.GetEUID()));
        if (snapshot)
            snapshot->CreateSnapshotDataSet(QStringLiteral("Snapshot 1"), dataSetId, 1);
        return snapshot;
    }
    static void Undo() { ZUndoStack::Instance()->Undo(); }
    static void Redo() { ZUndoStack::Instance()->Redo(); }
    // The command is created with new and handed over; the tests do not delete it.
    static void Push(QUndoCommand* command) { ZUndoStack::Instance()->Push(command); }
    static QString Text(int id) { return ZResourceManager::GetString(id); }

    ZDataRepository* mRepository = nullptr;
};

} // namespace

TEST_F(DataSourceCommandsTest, SourceDeletionsHoldTheSourceForUndo)
{
    ZData::IDataSource* mass = UserData(QStringLiteral("Mass"));
    // Copied now, because it is needed for lookups while the source is out of the repository.
    const QUuid euid = mass->GetEUID();
    auto* deletion = new DataSourceDeletion(euid);
    EXPECT_EQ(deletion->text(), Text(10147));
    Push(deletion);
    EXPECT_EQ(mRepository->GetDataSource(euid), nullptr);
    Undo();
    // Comparing pointers shows that the deletion kept the source itself and put it back.
    EXPECT_EQ(mRepository->GetDataSource(euid), mass);

    // This command takes the source and its text from the caller, where the one above finds both
    // by itself from the id.
    Push(new UndoDeleteDataSource(mass, QStringLiteral("Delete Mass")));
    EXPECT_EQ(mRepository->GetDataSource(euid), nullptr);
    Undo();
    EXPECT_EQ(mRepository->GetDataSource(euid), mass);
    Redo();
    EXPECT_EQ(mRepository->GetDataSource(euid), nullptr);
    // Puts the source back so that the last check can tell whether the idle commands below left it
    // alone.
    Undo();

    // Without a source, or for an id the repository does not know, the steps do nothing.
    auto* none = new UndoDeleteDataSource(nullptr, QStringLiteral("Delete"));
    EXPECT_TRUE(none->GetSourceId().isNull());
    Push(none);
    Push(new DataSourceDeletion(QUuid::createUuid()));
    // Two undos for the two commands just pushed; neither may disturb the source.
    Undo();
    Undo();
    EXPECT_EQ(mRepository->GetDataSource(euid), mass);
}

TEST_F(DataSourceCommandsTest, VisibilityChangesNameTheSourceAndUndoToTheOpposite)
{
    // The markup in the name shows that the text carries it as written, with nothing escaped or
    // removed.
    ZData::IDataSource* mass = UserData(QStringLiteral("<b>Mass</b>"));
    auto* hide = new DataSourceVisibilityChange(mass->GetEUID(), false);
    EXPECT_EQ(hide->text(), Text(10149).arg(QStringLiteral("<b>Mass</b>")));
    Push(hide);
    EXPECT_FALSE(mass->IsVisible());
    Undo();
    // The source was visible before, so here the opposite of the command's value is also its
    // earlier state.
    EXPECT_TRUE(mass->IsVisible());

    auto* unknown = new DataSourceVisibilityChange(QUuid::createUuid(), false);
    // With no source to name, the text is a plain one without a name in it.
    EXPECT_EQ(unknown->text(), Text(10148));
    Push(unknown);
    // Hiding an unknown id must not fall on another source.
    EXPECT_TRUE(mass->IsVisible());
}

// Undo gives back the colour the data set had when the command first ran, not when it was made.
TEST_F(DataSourceCommandsTest, ARunColourUndoesToTheColourBeforeTheFirstRedo)
{
    ZData::IDataSource* mass = UserData(QStringLiteral("Mass"));
    ZDataSet* dataSet = NewUserDataSet(mass, QStringLiteral("Data Set"));
    ASSERT_NE(dataSet, nullptr);
    // The symbol is changed as a copy and has to be set back for the data set to take the colour.
    const auto setColour = [&](QRgb rgb) {
        ZDataSymbol symbol = dataSet->GetSymbol();
        symbol.SetColor(rgb);
        dataSet->SetSymbol(symbol);
    };
    // The colour while the command is made. It is replaced before the push, so the two moments can
    // be told apart.
    setColour(qRgb(1, 2, 3));
    auto* command = new ChangeRunColorUndoCommand(dataSet, QColor(200, 0, 0));
    // The text depends on the data set's group: 12740 for group 1, 12739 for any other.
    EXPECT_EQ(command->text(), Text(dataSet->GetDataGroup() == 1 ? 12740 : 12739));
    // This is the colour the push finds and the one undo has to give back.
    setColour(qRgb(4, 5, 6));
    Push(command);
    // QColor::fromRgb() ignores the alpha byte, so only red, green and blue are compared.
    EXPECT_EQ(QColor::fromRgb(dataSet->GetSymbol().GetColor()), QColor(200, 0, 0));
    Undo();
    Redo();
    EXPECT_EQ(QColor::fromRgb(dataSet->GetSymbol().GetColor()), QColor(200, 0, 0));
    Undo();
    // The mask drops the alpha byte, which qRgb() sets to 255. The colours ran (1,2,3), (4,5,6),
    // red, (4,5,6), red and end at (4,5,6).
    EXPECT_EQ(dataSet->GetSymbol().GetColor() & 0xFFFFFFu, qRgb(4, 5, 6) & 0xFFFFFFu);
}

TEST_F(DataSourceCommandsTest, UserDataSetDeletionKeepsTheDataSetForUndo)
{
    ZData::IDataSource* mass = UserData(QStringLiteral("Mass"));
    ZDataSet* dataSet = NewUserDataSet(mass, QStringLiteral("Trial A"));
    // Noted before the deletion, as the data set cannot be asked for through the measurement
    // afterwards.
    const QUuid id = dataSet->GetID();
    // The command needs both ids: the measurement's to find the owner and the data set's to find
    // the entry in it.
    auto* deletion = new UEDDataSetDeletion(mass->GetEUID(), id);
    EXPECT_EQ(deletion->text(), Text(10151));
    Push(deletion);
    EXPECT_EQ(UserMeasurement(mass)->GetDataSet(id), nullptr);
    Undo();
    // The same object is back, so pointers to it held elsewhere stay valid over a deletion and its
    // undo.
    EXPECT_EQ(UserMeasurement(mass)->GetDataSet(id), dataSet);
}

// One snapshot's data sets share an id across the measurements that took part in it.
TEST_F(DataSourceCommandsTest, SnapshotCommandsActOnEveryCopyOfTheSnapshot)
{
    ZData::IDataSource* mass = UserData(QStringLiteral("Mass"));
    ZData::IDataSource* force = UserData(QStringLiteral("Force"));
    // Null for the first snapshot and passed on to the second, which keeps it. If the second call
    // made a new id, the lookup in the first measurement would fail below.
    QUuid id;
    ZSnapshotMeasurement* first = Snapshot(mass, id);
    ZSnapshotMeasurement* second = Snapshot(force, id);
    // Snapshot() returns null when no snapshot measurement was made, so this has to come before
    // the first use.
    ASSERT_TRUE(first && second);
    ZDataSet* firstSet = first->GetDataSet(id);
    ZDataSet* secondSet = second->GetDataSet(id);
    ASSERT_TRUE(firstSet && secondSet);
    // Counts the measurements that still have the data set: 2 for both, 0 for none, and 1 would
    // mean that a command missed a copy.
    const auto present
        = [&] { return int(first->GetDataSet(id) != nullptr) + int(second->GetDataSet(id) != nullptr); };

    // The push's redo leaves the data sets the display made; undo and redo bring the same ones back.
    Push(new SnapshotDataSetCreation(
        QStringLiteral("Snapshot"), SnapshotDataSetCreation::HistogramSnapshot, { id }));
    EXPECT_EQ(present(), 2);
    Undo();
    EXPECT_EQ(present(), 0);
    Redo();
    EXPECT_EQ(present(), 2);
    // Redo must not create new data sets; both pointers from before the undo have to match.
    EXPECT_EQ(first->GetDataSet(id), firstSet);
    EXPECT_EQ(second->GetDataSet(id), secondSet);

    auto* deletion = new GeneralDataSetDeletion(11, id);
    EXPECT_EQ(deletion->text(), Text(10152));
    Push(deletion);
    // The command was given one id and no measurement, yet the data set is gone from both.
    EXPECT_EQ(present(), 0);
    Undo();
    EXPECT_EQ(present(), 2);
    // The run group is no snapshot group: nothing changes.
    Push(new GeneralDataSetDeletion(1, id));
    // The id is the same as before, so it is the group number alone that keeps the command from
    // acting.
    EXPECT_EQ(present(), 2);

    Push(new VNDataUndoRenameIDataInfo(QStringLiteral("Rename"), QStringLiteral("Peak"), firstSet));
    EXPECT_EQ(firstSet->GetName(), QStringLiteral("Peak"));
    // Only the first data set was handed to the command; the second follows because it has the
    // same id.
    EXPECT_EQ(secondSet->GetName(), QStringLiteral("Peak"));
    Undo();
    // Undo has to reach both copies as well, back to the name given in Snapshot().
    EXPECT_EQ(firstSet->GetName(), QStringLiteral("Snapshot 1"));
    EXPECT_EQ(secondSet->GetName(), QStringLiteral("Snapshot 1"));
}

// The counterpart to the snapshot rename: two data sets of one measurement, each created with an
// id of its own, so a rename must not spread from one to the other.
TEST_F(DataSourceCommandsTest, ARenameOfAnyOtherDataSetRenamesItAlone)
{
    ZData::IDataSource* mass = UserData(QStringLiteral("Mass"));
    ZDataSet* first = NewUserDataSet(mass, QStringLiteral("One"));
    ZDataSet* second = NewUserDataSet(mass, QStringLiteral("Two"));
    Push(new VNDataUndoRenameIDataInfo(QStringLiteral("Rename"), QStringLiteral("Three"), first));
    EXPECT_EQ(first->GetName(), QStringLiteral("Three"));
    EXPECT_EQ(second->GetName(), QStringLiteral("Two"));
    Undo();
    EXPECT_EQ(first->GetName(), QStringLiteral("One"));
}
