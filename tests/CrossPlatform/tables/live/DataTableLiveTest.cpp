#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/hardware/UniversalProbe.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "hardware/manager/OrvikHardware.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QtTest/QTest>

#include <memory>

namespace {
constexpr int TableLiveProbe = 3006;
constexpr double TableLiveRateHz = 10.0;
constexpr qint64 TableLiveRecordMs = 3000;
constexpr int TableLivePeriodMs = 100;

class DataTableLiveTest : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        if (HasFatalFailure())
            return;
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mTable.reset(qobject_cast<VNDataTable*>(
            NamedCreatorRegistry::Instance().Create(DisplayClassNames::DataTableClass)));
        ASSERT_NE(mTable, nullptr);
        mScene.addItem(mTable.get());
        mTable->resize(400, 600);
    }
    void TearDown() override
    {
        if (mTable)
            mScene.removeItem(mTable.get());
        mTable.reset();
        RecordingControllerFixture::TearDown();
        ZUndoStack::DestroyInstance();
    }

    // The newest sample of the column's input as its number format prints it; empty before the first.
    static QString NewestText(ZData::IDataBundle* bundle, int input)
    {
        ZData::IDataRead* reader = bundle->GetInputDataRead(input);
        ZDataValue newest;
        if (!reader || reader->GetLastValue(newest) != 0 || !newest.IsSet())
            return QString();
        return bundle->GetInputNumberFormatter(input).FormatValue(newest.GetValue());
    }

    QGraphicsScene mScene;
    std::unique_ptr<VNDataTable> mTable;
};

} // namespace

TEST_F(DataTableLiveTest, ARecordingFillsTheColumnRowByRowWithTheNewestSampleLast)
{
    std::shared_ptr<SimulatedUniversalInterface> simulated;
    ZDataToken token = PlugProbeSampledAt(TableLiveProbe, TableLiveRateHz, simulated);
    ASSERT_TRUE(token.IsMeasurementWide());
    ZData::IDataBundlenD* bundle = mTable->GetDataBundle();
    ZDataContentTable* content = mTable->GetContentTable();
    const int input = content->GetColumnInfo(1).inputIndex;
    bundle->SetInput(input, token);

    ASSERT_TRUE(StartRunAtStream(*simulated));
    QStringList missed;
    int checked = 0;
    for (qint64 elapsed = 0; elapsed < TableLiveRecordMs; elapsed += TableLivePeriodMs) {
        EXPECT_TRUE(PollThroughRefreshPeriod(bundle, elapsed, TableLivePeriodMs, TableLiveRateHz, input))
            << elapsed;
        mClock->AdvanceMs(10);
        mHub->PollForData();
        QCoreApplication::processEvents();
        const QString newest = NewestText(bundle, input);
        const int rows = content->GetUsedRowCount();
        if (newest.isEmpty() || rows == 0)
            continue;
        ++checked;
        const QString shown = content->GetCellText(rows - 1, 1);
        if (shown != newest)
            missed << QStringLiteral("%1 for %2 at %3 ms").arg(shown, newest).arg(elapsed);
    }
    // The last samples of the 3 s still come through the hub's reading thread.
    mClock->AdvanceMs(10);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mHub->PollForData();
            QCoreApplication::processEvents();
            ZData::IDataRead* reader = bundle->GetInputDataRead(input);
            return reader && reader->GetCount() >= 30;
        },
        2000));
    mControl->Stop();
    mClock->AdvanceMs(100);
    QCoreApplication::processEvents();
    EXPECT_GE(checked, 25);
    EXPECT_TRUE(missed.isEmpty()) << missed.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(content->GetUsedRowCount(), 30);
    EXPECT_EQ(bundle->GetMaxRowCount(), 30);
    EXPECT_EQ(content->GetCellText(29, 1), NewestText(bundle, input));
    EXPECT_TRUE(content->GetCellText(30, 1).isEmpty());
}
