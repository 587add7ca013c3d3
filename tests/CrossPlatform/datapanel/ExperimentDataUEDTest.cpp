#include "tests/CrossPlatform/datapanel/SensorsPageFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"
#include "CrossPlatform/datapanel/ExperimentDataUED.h"
#include "CrossPlatform/datapanel/ExperimentDataUEDDelegate.h"
#include "CrossPlatform/propertyadapters/RunItemLineEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

namespace {

// The user-entered data page over user-entered data measurements of the repository, with the undo
// stack and the scripted asker for its questions.
class ExperimentDataUEDTest : public SensorsPageFixture
{
protected:
    void SetUp() override
    {
        SensorsPageFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LoadShippedTexts());
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mUser.reset();
        SensorsPageFixture::TearDown();
    }
    void MakeUserPage()
    {
        mUser = std::make_unique<ExperimentDataUED>(nullptr);
        mUser->resize(300, 600);
        mUser->show();
        mUser->activateWindow();
    }
    static ZData::IDataMeasurement* UserData(const QString& name)
    {
        ZDataRepository* repository = ZDataRepository::Instance();
        return dynamic_cast<ZData::IDataMeasurement*>(
            repository->GetDataSource(repository->CreateUserEnteredData(name, 3, 0, 0).GetEUID()));
    }
    static ZData::IUserEnteredDataMeasurement* User(ZData::IDataMeasurement* measurement)
    {
        return dynamic_cast<ZData::IUserEnteredDataMeasurement*>(measurement);
    }
    static ZData::IDataInfo* NewDataSet(ZData::IDataMeasurement* measurement, const QString& name)
    {
        QUuid id;
        User(measurement)->CreateDataSet(id, name);
        return User(measurement)->GetDataSet(id);
    }
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    // Rows in tree order: type and text; hidden rows as "-type".
    QString Rows() const
    {
        QStringList rows;
        for (QTreeWidgetItemIterator it(mUser.get()); *it; ++it) {
            QTreeWidgetItem* row = *it;
            bool hidden = false;
            for (QTreeWidgetItem* up = row; up; up = up->parent())
                hidden = hidden || up->isHidden();
            if (hidden)
                rows << QStringLiteral("-%1").arg(row->type());
            else if (row->text(0).isEmpty())
                rows << QString::number(row->type());
            else
                rows << QStringLiteral("%1 \"%2\"").arg(row->type()).arg(row->text(0));
        }
        return rows.join(QStringLiteral(" | "));
    }
    QPoint Centre(QTreeWidgetItem* row) const { return mUser->visualItemRect(row).center(); }
    template <typename Editor> Editor* OpenEditor() const
    {
        for (Editor* editor : mUser->viewport()->findChildren<Editor*>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }
    // A click in column 3 of the row, its delete icon; the first click on a row only records it.
    void ClickDelete(QTreeWidgetItem* row)
    {
        QMetaObject::invokeMethod(
            mUser.get(), "SlotItemClicked", Q_ARG(QTreeWidgetItem*, row), Q_ARG(int, 3));
    }

    std::unique_ptr<ExperimentDataUED> mUser;
};

// The empty page: spacer, group (text 10516), closing row, no visibility button; a measurement that
// arrives later gets its row with a row per data set, hidden while the measurement is.
TEST_F(ExperimentDataUEDTest, ListsEachMeasurementWithItsDataSets)
{
    ZData::IDataMeasurement* mass = UserData(QStringLiteral("Mass"));
    ASSERT_NE(mass, nullptr);
    NewDataSet(mass, QStringLiteral("Trial"));
    MakeUserPage();
    const QString group = ZResourceManager::GetString(10516);
    EXPECT_TRUE(Rows().startsWith(QStringLiteral("1010 | 1012 \"%1\" | 1013 \"").arg(group)))
        << Rows().toStdString();
    EXPECT_TRUE(Rows().endsWith(QStringLiteral("1014 \"Trial\" | 1011"))) << Rows().toStdString();
    QTreeWidgetItem* massRow = mUser->FindDataSourceItem(mass);
    ASSERT_NE(massRow, nullptr);
    EXPECT_EQ(massRow->parent(), mUser->GetGroupRow());
    auto* firstButton = qobject_cast<QToolButton*>(mUser->itemWidget(mUser->GetGroupRow(), 3));
    ASSERT_NE(firstButton, nullptr);
    EXPECT_EQ(firstButton->property("UserId").toInt(), int(mass->GetEUID().data1));

    ZData::IDataMeasurement* speed = UserData(QStringLiteral("Speed"));
    QTreeWidgetItem* speedRow = mUser->FindDataSourceItem(speed);
    ASSERT_NE(speedRow, nullptr);
    EXPECT_EQ(mUser->GetGroupRow()->indexOfChild(speedRow), mUser->GetGroupRow()->childCount() - 1);
    auto* secondButton = qobject_cast<QToolButton*>(mUser->itemWidget(mUser->GetGroupRow(), 3));
    ASSERT_NE(secondButton, nullptr);
    EXPECT_EQ(secondButton->property("UserId").toInt(), int(speed->GetEUID().data1));

    speed->SetVisible(false);
    EXPECT_TRUE(speedRow->isHidden());
    speed->SetVisible(true);
    EXPECT_FALSE(speedRow->isHidden());
    EXPECT_EQ(mUser->FindDataSourceItem(nullptr), nullptr);
}

TEST_F(ExperimentDataUEDTest, AnEmptyPageShowsTheGroupAlone)
{
    MakeUserPage();
    EXPECT_EQ(Rows(), QStringLiteral("1010 | 1012 \"%1\" | 1011").arg(ZResourceManager::GetString(10516)));
    EXPECT_EQ(mUser->itemWidget(mUser->GetGroupRow(), 3), nullptr);
    EXPECT_EQ(mUser->GetOwnerName(), QStringLiteral("ExperimentUserEnteredData"));
}

// A measurement deleted with undo only hides its row, and its visibility menu leaves it out; undo
// shows that same row again and lists it; a final deletion drops the row.
TEST_F(ExperimentDataUEDTest, AMeasurementDeletedForUndoKeepsItsRowForTheUndeletion)
{
    ScriptedAsker asker;
    ZData::IDataMeasurement* mass = UserData(QStringLiteral("Mass"));
    ZData::IDataMeasurement* speed = UserData(QStringLiteral("Speed"));
    MakeUserPage();
    QTreeWidgetItem* massRow = mUser->FindDataSourceItem(mass);
    ASSERT_NE(massRow, nullptr);
    const QString before = Rows();

    ClickDelete(massRow);
    EXPECT_TRUE(asker.Requests().isEmpty());
    asker.Answer(QStringLiteral("DeleteMeasurement"), ZAskButton::No);
    ClickDelete(massRow);
    ASSERT_EQ(asker.Requests().size(), 1);
    EXPECT_EQ(asker.Requests().at(0).mTitle, ZResourceManager::GetString(10526));
    EXPECT_EQ(MainStack()->count(), 0);
    asker.Answer(QStringLiteral("DeleteMeasurement"), ZAskButton::Yes);
    ClickDelete(massRow);
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->text(0), ZResourceManager::GetString(10525));
    EXPECT_EQ(mUser->FindDataSourceItem(mass), massRow);
    EXPECT_TRUE(massRow->isHidden());
    mUser->RebuildVisibilityMenu();
    QStringList entries;
    for (QAction* action : mUser->GetEntryMenu()->actions())
        entries << action->text();
    EXPECT_EQ(entries, QStringList { speed->GetLongName() });

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mUser->FindDataSourceItem(mass), massRow);
    EXPECT_FALSE(massRow->isHidden());
    EXPECT_EQ(Rows(), before);
    mUser->RebuildVisibilityMenu();
    EXPECT_EQ(mUser->GetEntryMenu()->actions().size(), 2);

    // Gone for good, the measurement takes its row with it.
    ZDataRepository::Instance()->DeleteDataSource(mass->GetEUID(), false);
    ASSERT_EQ(mUser->GetGroupRow()->childCount(), 1);
    EXPECT_EQ(mUser->GetGroupRow()->child(0), mUser->FindDataSourceItem(speed));
}

// The remove button takes the current row without a question: a measurement as one undo step, a data
// set at once, kept by its measurement for an undelete.
TEST_F(ExperimentDataUEDTest, TheRemoveButtonTakesTheCurrentRowWithoutAQuestion)
{
    ScriptedAsker asker;
    ZData::IDataMeasurement* mass = UserData(QStringLiteral("Mass"));
    ZData::IDataMeasurement* speed = UserData(QStringLiteral("Speed"));
    ZData::IDataInfo* trial = NewDataSet(mass, QStringLiteral("Trial"));
    ASSERT_NE(trial, nullptr);
    const QUuid trialId = trial->GetID();
    MakeUserPage();
    QTreeWidgetItem* trialRow = mUser->GetDataSetItem(trial);
    ASSERT_NE(trialRow, nullptr);

    mUser->setCurrentItem(trialRow);
    mUser->SlotOnRemoveButton();
    EXPECT_EQ(MainStack()->count(), 0);
    EXPECT_TRUE(mUser->GetDataSetItem(trial) == nullptr || mUser->GetDataSetItem(trial)->isHidden());
    User(mass)->UndeleteDataSet(trialId);
    ASSERT_NE(mUser->GetDataSetItem(User(mass)->GetDataSet(trialId)), nullptr);
    EXPECT_FALSE(mUser->GetDataSetItem(User(mass)->GetDataSet(trialId))->isHidden());

    QTreeWidgetItem* speedRow = mUser->FindDataSourceItem(speed);
    ASSERT_NE(speedRow, nullptr);
    mUser->setCurrentItem(speedRow);
    mUser->SlotOnRemoveButton();
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_TRUE(speedRow->isHidden());
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(mUser->FindDataSourceItem(speed)->isHidden());

    // The group row is neither: nothing happens.
    mUser->setCurrentItem(mUser->GetGroupRow());
    mUser->SlotOnRemoveButton();
    EXPECT_EQ(MainStack()->count(), 1);
    EXPECT_TRUE(asker.Requests().isEmpty());
}

// A data set deleted after the question is one step; undo shows its row again.
TEST_F(ExperimentDataUEDTest, AnUndeletedDataSetShowsItsRowAgain)
{
    ScriptedAsker asker;
    ZData::IDataMeasurement* mass = UserData(QStringLiteral("Mass"));
    ZData::IDataInfo* trial = NewDataSet(mass, QStringLiteral("Trial"));
    ASSERT_NE(trial, nullptr);
    MakeUserPage();
    QTreeWidgetItem* row = mUser->GetDataSetItem(trial);
    ASSERT_NE(row, nullptr);
    ClickDelete(row);
    asker.Answer(QStringLiteral("DeleteDataSet"), ZAskButton::No);
    ClickDelete(row);
    EXPECT_EQ(MainStack()->count(), 0);
    EXPECT_FALSE(row->isHidden());
    asker.Answer(QStringLiteral("DeleteDataSet"), ZAskButton::Yes);
    ClickDelete(row);
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(asker.Requests().last().mText, ZResourceManager::GetString(10039).arg(QStringLiteral("Trial")));
    EXPECT_TRUE(mUser->GetDataSetItem(trial) == nullptr || mUser->GetDataSetItem(trial)->isHidden());
    ZUndoStack::Instance()->Undo();
    QTreeWidgetItem* back = mUser->GetDataSetItem(trial);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isHidden());
    EXPECT_EQ(back->text(0), QStringLiteral("Trial"));
    ZUndoStack::Instance()->Redo();
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(mUser->GetDataSetItem(trial)->isHidden());
}

// A data set deleted undoably, then the page listed without it (made anew, then reset): undo brings
// its row back between its neighbours, following its name; redo hides it again.
TEST_F(ExperimentDataUEDTest, ADataSetUndeletedAfterTheListingGetsItsRowBack)
{
    ScriptedAsker asker;
    ZData::IDataMeasurement* mass = UserData(QStringLiteral("Mass"));
    ASSERT_NE(NewDataSet(mass, QStringLiteral("First")), nullptr);
    ZData::IDataInfo* second = NewDataSet(mass, QStringLiteral("Second"));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(NewDataSet(mass, QStringLiteral("Third")), nullptr);
    MakeUserPage();
    const QString listed = Rows();
    QTreeWidgetItem* row = mUser->GetDataSetItem(second);
    ASSERT_NE(row, nullptr);
    asker.Answer(QStringLiteral("DeleteDataSet"), ZAskButton::Yes);
    ClickDelete(row);
    ClickDelete(row);
    ASSERT_EQ(MainStack()->count(), 1);

    MakeUserPage();
    mUser->ResetPage();
    EXPECT_EQ(mUser->GetDataSetItem(second), nullptr);
    EXPECT_NE(Rows(), listed);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(Rows(), listed);
    QTreeWidgetItem* back = mUser->GetDataSetItem(second);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->parent(), mUser->FindDataSourceItem(mass));
    second->SetName(QStringLiteral("Back"));
    EXPECT_EQ(back->text(0), QStringLiteral("Back"));
    ZUndoStack::Instance()->Redo();
    EXPECT_TRUE(back->isHidden());
}

// While the run is recorded its data set shows no delete icon and a click there asks nothing; the
// data set of another run can be deleted meanwhile.
TEST_F(ExperimentDataUEDTest, TheRecordedRunsDataSetCannotBeDeletedWhileItIsRecorded)
{
    ScriptedAsker asker;
    ASSERT_NE(Plug(1, QStringLiteral("S1")), nullptr);
    ZData::IDataMeasurement* mass = UserData(QStringLiteral("Mass"));
    User(mass)->SetDataSetsTrackRuns(true);
    mControl->GetActiveSettings()->SetCommonSamplingRate(SamplingRate(10.0, int32_t(SamplingRate::Hertz)));
    ZNumberedObjectID run;
    ASSERT_TRUE(mControl->RecordNewRun(run));
    // The measurement made the run's data set when the recording began.
    QUuid otherId;
    User(mass)->CreateDataSetForRun(otherId, QStringLiteral("Other"), run.GetNumber() + 1);
    ZData::IDataInfo* other = User(mass)->GetDataSet(otherId);
    QList<ZDataSet*> dataSets;
    mass->GetDataSets(dataSets, 13);
    ZDataSet* recorded = nullptr;
    for (ZDataSet* dataSet : dataSets) {
        if (int(dataSet->GetDataGroupNumber()) == run.GetNumber())
            recorded = dataSet;
    }
    ASSERT_NE(recorded, nullptr);
    ASSERT_NE(other, nullptr);
    const bool markedHere = !recorded->IsCollecting();
    recorded->SetCollecting(true);
    MakeUserPage();
    QTreeWidgetItem* recordedRow = mUser->GetDataSetItem(recorded);
    QTreeWidgetItem* otherRow = mUser->GetDataSetItem(other);
    ASSERT_NE(recordedRow, nullptr);
    ASSERT_NE(otherRow, nullptr);

    mUser->setCurrentItem(recordedRow);
    EXPECT_TRUE(recordedRow->icon(3).isNull());
    EXPECT_FALSE(recordedRow->icon(2).isNull());
    ClickDelete(recordedRow);
    ClickDelete(recordedRow);
    EXPECT_TRUE(asker.Requests().isEmpty());
    mUser->setCurrentItem(otherRow);
    EXPECT_FALSE(otherRow->icon(3).isNull());
    EXPECT_TRUE(recordedRow->icon(3).isNull());
    // Nor while another row is current.
    ClickDelete(recordedRow);
    EXPECT_TRUE(asker.Requests().isEmpty());
    if (markedHere)
        recorded->SetCollecting(false);
    mControl->Stop();
}

// A double click opens the name editor with the data set's name; typed commas and brackets are
// refused; a new name is one step that undo takes back; the same name is none.
TEST_F(ExperimentDataUEDTest, RenamingADataSetKeepsToTheNamePattern)
{
    ZData::IDataMeasurement* mass = UserData(QStringLiteral("Mass"));
    ZData::IDataInfo* trial = NewDataSet(mass, QStringLiteral("ab"));
    MakeUserPage();
    QTreeWidgetItem* row = mUser->GetDataSetItem(trial);
    ASSERT_NE(row, nullptr);
    mUser->setCurrentItem(row);
    QTest::mouseClick(mUser->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(row));
    EXPECT_EQ(OpenEditor<RunItemLineEdit>(), nullptr);

    QTest::mouseDClick(mUser->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(row));
    RunItemLineEdit* editor = OpenEditor<RunItemLineEdit>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("ab"));
    editor->setCursorPosition(1);
    for (const char* refused : { ",", "(", ")", "[", "]" })
        QTest::keyClicks(editor, QLatin1String(refused));
    EXPECT_EQ(editor->text(), QStringLiteral("ab"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Drop 1"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(trial->GetName(), QStringLiteral("Drop 1"));
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->text(0), ZResourceManager::GetString(10085));
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(trial->GetName(), QStringLiteral("ab"));
    EXPECT_EQ(row->text(0), QStringLiteral("ab"));

    QTest::mouseDClick(mUser->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(row));
    editor = OpenEditor<RunItemLineEdit>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MainStack()->index(), 0);
}

// A name set whole (pasted) is checked like a typed one; a 10,000-character name is taken; a name
// with markup stays plain text in the row and its tooltip.
TEST_F(ExperimentDataUEDTest, NamesAreCheckedWholeAndShownAsPlainText)
{
    ZData::IDataMeasurement* mass = UserData(QStringLiteral("Mass"));
    ZData::IDataInfo* trial = NewDataSet(mass, QStringLiteral("ab"));
    MakeUserPage();
    QTreeWidgetItem* row = mUser->GetDataSetItem(trial);
    ASSERT_NE(row, nullptr);
    const QString long10k(10000, QLatin1Char('m'));
    const struct
    {
        QString mTyped;
        QString mName;
    } cases[]
        = { { QStringLiteral("a,b"), QStringLiteral("ab") }, { QStringLiteral("[x]"), QStringLiteral("ab") },
              { long10k, long10k }, { QStringLiteral("<b>Run</b>"), QStringLiteral("<b>Run</b>") } };
    for (const auto& c : cases) {
        mUser->setCurrentItem(mUser->GetGroupRow());
        QTest::mouseClick(mUser->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(row));
        QTest::mouseDClick(mUser->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(row));
        RunItemLineEdit* editor = OpenEditor<RunItemLineEdit>();
        ASSERT_NE(editor, nullptr) << c.mTyped.left(20).toStdString();
        editor->setText(c.mTyped);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::sendPostedEvents();
        // A refused name leaves the editor open until the row is left.
        mUser->setCurrentItem(mUser->GetGroupRow());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(trial->GetName(), c.mName) << c.mTyped.left(20).toStdString();
    }
    EXPECT_EQ(MainStack()->count(), 2);
    EXPECT_EQ(row->text(0), QStringLiteral("<b>Run</b>"));
    EXPECT_TRUE(row->toolTip(0).contains(QStringLiteral("&lt;b&gt;Run"))) << row->toolTip(0).toStdString();
}

// A measurement row that becomes current opens its selector editor at once; while it is open the
// units option reaches the editor; closing it gives the selector's text back to the row.
TEST_F(ExperimentDataUEDTest, TheMeasurementEditorStandsInForItsRow)
{
    ZData::IDataMeasurement* mass = UserData(QStringLiteral("Mass"));
    MakeUserPage();
    auto* row = dynamic_cast<DataTreeWidgetItem*>(mUser->FindDataSourceItem(mass));
    ASSERT_NE(row, nullptr);
    const QString label = row->text(0);
    mUser->setCurrentItem(row);
    auto* editor = OpenEditor<DefaultUnitDataSelector>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(row->IsTextShown());
    EXPECT_EQ(editor->GetAssociatedTreeItem(), row);
    mUser->SetShowMeasurementUnits(false);
    EXPECT_FALSE(editor->GetShowUnits());
    mUser->SetShowMeasurementUnits(true);
    EXPECT_TRUE(editor->GetShowUnits());
    mUser->setCurrentItem(mUser->GetGroupRow());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(row->IsTextShown());
    EXPECT_EQ(row->text(0), label);
    EXPECT_EQ(row->toolTip(0), label);
    EXPECT_EQ(MainStack()->count(), 0);
}

// Data sets of the calibration group get no row; the page gives a measurement's drag its token.
TEST_F(ExperimentDataUEDTest, CalibrationDataSetsGetNoRow)
{
    ZData::IDataMeasurement* mass = UserData(QStringLiteral("Mass"));
    MakeUserPage();
    QTreeWidgetItem* row = mUser->FindDataSourceItem(mass);
    const int before = row->childCount();
    ZData::IDataInfo* second = NewDataSet(mass, QStringLiteral("Second"));
    EXPECT_EQ(row->childCount(), before + 1);
    // The same data set announced again in the calibration group adds no row.
    ZData::ZDataSetAddedEventArgs calibration(second->GetID(), 1536, 1, second);
    mass->DataSetAdded.Raise(*mass, calibration);
    EXPECT_EQ(row->childCount(), before + 1);
    int type = 0;
    EXPECT_TRUE(mUser->GetItemSourceType(row, type));
    EXPECT_EQ(type, 1001);
}

} // namespace
