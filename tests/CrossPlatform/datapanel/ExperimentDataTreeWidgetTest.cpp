#include "tests/CrossPlatform/datapanel/SensorsPageFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/datapanel/ExperimentDataItemDelegate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/language/ZResourceManager.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QUndoStack>

namespace {

// The sensors page with the base's protected helpers opened up, counting the drags it starts.
class ProbedSensorsPage : public ExperimentDataSensors
{
public:
    using ExperimentDataSensors::ExperimentDataSensors;
    using ExperimentDataTreeWidget::CreateItemButton;
    using ExperimentDataTreeWidget::UpdateMeasurementItemText;

    void StartItemDrag(QTreeWidgetItem* item, bool flag) override
    {
        mDragged = item;
        ++mDrags;
        ExperimentDataSensors::StartItemDrag(item, flag);
    }
    void Arm(QTreeWidgetItem* item, const QPoint& at)
    {
        SlotItemPressed(item, 0);
        mPressPosition = at;
    }
    void MoveTo(const QPoint& at)
    {
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        mouseMoveEvent(&move);
    }
    bool IsArmed() const { return !mPressPosition.isNull(); }
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

    QTreeWidgetItem* mDragged = nullptr;
    int mDrags = 0;
};

class DataTreeTest : public SensorsPageFixture
{
protected:
    void SetUp() override
    {
        SensorsPageFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto page = std::make_unique<ProbedSensorsPage>(nullptr);
        mProbe = page.get();
        mPage = std::move(page);
        mPage->resize(300, 600);
        mSensor = Plug(1, QStringLiteral("S1"));
        ASSERT_NE(mSensor, nullptr);
        mRun = Record(500);
        const QUuid runId = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(mRun));
        mRunData = VoltsOf(mSensor)->LookupDataSet(runId);
        ASSERT_NE(mRunData, nullptr);
        mRunRow = mPage->GetDataSetItem(mRunData);
        ASSERT_NE(mRunRow, nullptr);
    }
    static int StackCount()
    {
        QUndoStack* stack = ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
        return stack ? stack->count() : -1;
    }

    ProbedSensorsPage* mProbe = nullptr;
    OrvikSensor* mSensor = nullptr;
    int mRun = 0;
    ZDataSet* mRunData = nullptr;
    QTreeWidgetItem* mRunRow = nullptr;
};

// An armed press starts the drag only beyond 8 pixels of horizontal plus vertical movement; a second
// press on the same row disarms.
TEST_F(DataTreeTest, ADragStartsBeyondEightPixelsOfAnArmedPress)
{
    ScriptedAsker asker;
    asker.AnswerDrag(QStringLiteral("QDrag"), Qt::CopyAction);
    const QPoint press(40, 40);
    mProbe->Arm(mRunRow, press);
    mProbe->MoveTo(press + QPoint(5, 3));
    EXPECT_EQ(mProbe->mDrags, 0);
    EXPECT_TRUE(mProbe->IsArmed());
    mProbe->MoveTo(press + QPoint(5, 4));
    EXPECT_EQ(mProbe->mDrags, 1);
    EXPECT_EQ(mProbe->mDragged, mRunRow);
    EXPECT_FALSE(mProbe->IsArmed());

    mProbe->SlotItemPressed(mRunRow, 0);
    EXPECT_FALSE(mProbe->IsArmed());
    mProbe->MoveTo(press + QPoint(20, 20));
    EXPECT_EQ(mProbe->mDrags, 1);
}

// With run names hidden a rename reaches neither the text nor the tooltip; showing names again takes
// the current name.
TEST_F(DataTreeTest, HiddenRunNamesIgnoreRenamesUntilShownAgain)
{
    const QString name = mRunData->GetName();
    mPage->SetShowRunNames(false);
    mRunData->SetName(QStringLiteral("Renamed <b>run</b>"));
    EXPECT_EQ(mRunRow->text(0), QString());
    EXPECT_EQ(mRunRow->toolTip(0), name);
    mPage->SetShowRunNames(true);
    EXPECT_EQ(mRunRow->text(0), QStringLiteral("Renamed <b>run</b>"));
    mRunData->SetName(QStringLiteral("Again"));
    EXPECT_EQ(mRunRow->text(0), QStringLiteral("Again"));
    EXPECT_EQ(mRunRow->toolTip(0), QStringLiteral("Again"));
}

// The unit suffix is replaced after the last blank and bracket, appended when there is none, and
// dropped for a source without a unit name.
TEST_F(DataTreeTest, UnitSuffixIsReplacedOrAppended)
{
    ZSensorMeasurement* volts = VoltsOf(mSensor);
    QTreeWidgetItem* row = mPage->GetSensorMeasurementItem(volts);
    ASSERT_NE(row, nullptr);
    const QString unit = volts->GetUnitName();
    ASSERT_FALSE(unit.isEmpty());
    const QString suffixed = row->text(0);
    struct Case
    {
        const char* mText;
        QString mExpected;
    };
    const QList<Case> cases { { "Plain", QStringLiteral("Plain (%1)").arg(unit) },
        { "Volts (mV)", QStringLiteral("Volts (%1)").arg(unit) },
        { "A (b) (mV)", QStringLiteral("A (b) (%1)").arg(unit) } };
    for (const Case& c : cases) {
        row->setText(0, QString::fromUtf8(c.mText));
        mProbe->UpdateMeasurementItemText(row, volts);
        EXPECT_EQ(row->text(0), c.mExpected) << c.mText;
        EXPECT_EQ(row->toolTip(0), c.mExpected) << c.mText;
    }
    EXPECT_FALSE(suffixed.isEmpty());
}

// Buttons go into columns 1 to 3 only; the delete button names what it deletes, or nothing.
TEST_F(DataTreeTest, ItemButtonsOnlyInTheButtonColumns)
{
    EXPECT_EQ(mProbe->CreateItemButton(mRunRow, 0, 1), nullptr);
    EXPECT_EQ(mProbe->CreateItemButton(mRunRow, 4, 1), nullptr);
    QToolButton* named = mProbe->CreateItemButton(mRunRow, 1, 7, QStringLiteral("Run 1"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->toolTip(), ZResourceManager::GetString(12731).arg(QStringLiteral("Run 1")));
    EXPECT_EQ(named->property("UserId").toInt(), 7);
    QToolButton* unnamed = mProbe->CreateItemButton(mRunRow, 1, 7);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->toolTip(), ZResourceManager::GetString(12731).arg(QString()));
    EXPECT_EQ(mPage->itemWidget(mRunRow, 1), unnamed);
}

// The button columns are as wide as their buttons on the page shown, not the style's wider minimum;
// the text column takes the rest.
TEST_F(DataTreeTest, ButtonColumnsAreTwentyPixelsWide)
{
    mPage->resize(300, 400);
    mPage->show();
    for (int column = 1; column < 4; ++column)
        EXPECT_EQ(mPage->columnWidth(column), 20) << "column " << column;
    EXPECT_GE(mPage->columnWidth(0), mPage->viewport()->width() - 60);
}

// The data-set context menu renames through the page's delegate and leaves its flag clear again;
// a cancelled colour changes nothing; outside a data-set row there is no menu.
TEST_F(DataTreeTest, ContextMenuRenamesAndCancelsColourWithoutAPush)
{
    mPage->show();
    mPage->scrollToItem(mRunRow);
    const QPoint at = mPage->visualItemRect(mRunRow).center();
    auto* delegate = qobject_cast<ExperimentDataItemDelegate*>(mPage->itemDelegateForColumn(0));
    ASSERT_NE(delegate, nullptr);
    const int before = StackCount();

    ScriptedAsker asker;
    asker.AnswerMenu(
        QStringLiteral("DataSetContextMenu"), [](QMenu& menu) { return menu.actions().value(0); });
    QContextMenuEvent rename(QContextMenuEvent::Mouse, at, mPage->viewport()->mapToGlobal(at));
    mPage->ShowDataSetContextMenu(delegate, &rename);
    EXPECT_TRUE(mProbe->IsEditing());
    EXPECT_FALSE(delegate->mRenameRequested);

    asker.AnswerMenu(
        QStringLiteral("DataSetContextMenu"), [](QMenu& menu) { return menu.actions().value(1); });
    asker.AnswerDialog(QStringLiteral("RunColourDialog"), [](QDialog&) { return int(QDialog::Rejected); });
    QContextMenuEvent colour(QContextMenuEvent::Mouse, at, mPage->viewport()->mapToGlobal(at));
    mPage->ShowDataSetContextMenu(delegate, &colour);
    EXPECT_EQ(StackCount(), before);

    const QPoint header = mPage->visualItemRect(mPage->GetSensorItem(mSensor)).center();
    QContextMenuEvent outside(QContextMenuEvent::Mouse, header, mPage->viewport()->mapToGlobal(header));
    mPage->ShowDataSetContextMenu(delegate, &outside);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("DataSetContextMenu")).size(), 2);
}

} // namespace
