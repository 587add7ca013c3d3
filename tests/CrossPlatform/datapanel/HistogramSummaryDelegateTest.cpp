#include "tests/CrossPlatform/datapanel/SensorsPageFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"
#include "CrossPlatform/datapanel/ExperimentDataHistogram.h"
#include "CrossPlatform/datapanel/HistogramSummaryDelegate.h"
#include "CrossPlatform/propertyadapters/RunItemLineEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QTest>
#include <QUndoStack>

namespace {

// The histogram page with one histogram snapshot of user-entered data and its data set.
class HistogramSummaryDelegateTest : public SensorsPageFixture
{
protected:
    void SetUp() override
    {
        SensorsPageFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The page lists the snapshots made after it.
        mPage = std::make_unique<ExperimentDataHistogram>(nullptr);
        mPage->resize(300, 400);
        ZDataRepository* repository = ZDataRepository::Instance();
        ZData::IDataSource* base = repository->GetDataSource(
            repository->CreateUserEnteredData(QStringLiteral("Mass"), 3, 0, 0).GetEUID());
        const ZDataToken token
            = repository->CreateSnapshotMeasurement(6, QStringLiteral("Counts"), base->GetEUID(), 1);
        mSnapshot = dynamic_cast<ZSnapshotMeasurement*>(repository->GetDataSource(token.GetEUID()));
        ASSERT_NE(mSnapshot, nullptr);
        QUuid id;
        mSnapshot->CreateSnapshotDataSet(QStringLiteral("ab"), id, 1);
        mDataSet = mSnapshot->GetDataSet(id);
        ASSERT_NE(mDataSet, nullptr);
        mPage->show();
        mPage->activateWindow();
        ZUndoStack::Instance()->Clear();
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mPage.reset();
        SensorsPageFixture::TearDown();
    }
    template <typename Editor> Editor* OpenEditor() const
    {
        for (Editor* editor : mPage->viewport()->findChildren<Editor*>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }
    QPoint Centre(QTreeWidgetItem* row) const { return mPage->visualItemRect(row).center(); }
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }

    std::unique_ptr<ExperimentDataHistogram> mPage;
    ZSnapshotMeasurement* mSnapshot = nullptr;
    ZData::IDataInfo* mDataSet = nullptr;
};

// Column 0 has the histogram delegate; a double click opens the data set's name editor, which refuses
// commas, parentheses and square brackets; a new name is one rename step, the same name none.
TEST_F(HistogramSummaryDelegateTest, DataSetNamesAreEditedWithinThePattern)
{
    ASSERT_NE(qobject_cast<HistogramSummaryDelegate*>(mPage->itemDelegateForColumn(0)), nullptr);
    QTreeWidgetItem* row = mPage->GetDataSetItem(mDataSet);
    ASSERT_NE(row, nullptr);
    mPage->setCurrentItem(row);
    QTest::mouseClick(mPage->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(row));
    EXPECT_EQ(OpenEditor<RunItemLineEdit>(), nullptr);
    QTest::mouseDClick(mPage->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(row));
    RunItemLineEdit* editor = OpenEditor<RunItemLineEdit>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("ab"));
    editor->setCursorPosition(1);
    QTest::keyClicks(editor, QStringLiteral(",()[]"));
    EXPECT_EQ(editor->text(), QStringLiteral("ab"));
    QTest::keyClicks(editor, QStringLiteral("c"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mDataSet->GetName(), QStringLiteral("acb"));
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->text(0), ZResourceManager::GetString(10085));
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mDataSet->GetName(), QStringLiteral("ab"));
}

// The snapshot's row becomes current and gets its selector editor; closing it gives the row its text.
TEST_F(HistogramSummaryDelegateTest, TheMeasurementEditorGivesItsRowTheTextBack)
{
    auto* row = dynamic_cast<DataTreeWidgetItem*>(mPage->GetSourceRow(mSnapshot));
    ASSERT_NE(row, nullptr);
    mPage->setCurrentItem(row);
    auto* editor = OpenEditor<DefaultUnitDataSelector>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(row->IsTextShown());
    const QString text = editor->text();
    mPage->setCurrentItem(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(row->IsTextShown());
    EXPECT_EQ(row->text(0), text);
    EXPECT_EQ(row->toolTip(0), text);
}

} // namespace
