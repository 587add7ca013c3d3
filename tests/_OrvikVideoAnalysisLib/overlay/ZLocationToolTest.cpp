/*
 * Checks that the location tool keeps its text in step with the pointer, the calibration's unit
 * and the axes, that its label hangs under the handle, and that it makes one bound store. The test
 * runs as a sequence, so each expected text rests on the hover point, unit and axes set before it.
 */
#include "tests/_OrvikVideoAnalysisLib/overlay/TrackingFixture.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZLocationTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZSimpleTextPrimitive.h"

namespace {
class LocationToolTest : public TrackingFixture
{
protected:
    ZLocationTool* MakeTool()
    {
        return dynamic_cast<ZLocationTool*>(mOverlay->CreateTool(OverlayObjectType::LocationTool));
    }
};
} // namespace

TEST_F(LocationToolTest, ThePointerIsReadInTheCalibrationsUnitsBelowTheHandle)
{
    ZLocationTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    // A second request hands back the tool already made instead of a new one.
    EXPECT_EQ(MakeTool(), tool);
    EXPECT_EQ(tool->GetObjectType(), OverlayObjectType::LocationTool);
    EXPECT_EQ(tool->GetHandle()->pos(), QPointF(16, 16));
    // The overlay reports where the pointer hovers.
    mOverlay->HoverPositionChanged.Raise(QPointF(150, 300));
    EXPECT_EQ(tool->GetReadOut(), QStringLiteral("0.50 , 1.00 m"));
    // Another unit rewrites the read-out at once.
    mCalibration->SetUnits(1281);
    EXPECT_EQ(tool->GetReadOut(), QStringLiteral("50.00 , 100.00 cm"));
    // Moved axes too.
    MoveAxes(QPointF(150, 300));
    // No new hover is raised, so the tool has to work from the remembered point (150, 300), which
    // is now the origin.
    EXPECT_EQ(tool->GetReadOut(), QStringLiteral("0.00 , 0.00 cm"));

    ZSimpleTextPrimitive* label = tool->GetReadOutItem();
    const QPointF handle = tool->GetHandle()->pos();
    EXPECT_DOUBLE_EQ(label->pos().x(), handle.x());
    // The offset is the label's own height, so no font size is built into the check.
    EXPECT_DOUBLE_EQ(label->pos().y(), handle.y() + label->boundingRect().height());
    QPointF moved(200, 100);
    tool->GetHandle()->setPos(moved);
    tool->OnHandleMoving(tool->GetHandle(), moved);
    EXPECT_DOUBLE_EQ(label->pos().y(), 100 + label->boundingRect().height());
    EXPECT_DOUBLE_EQ(tool->GetValue().GetValue(), 0.0);

    tool->CreateDataStorage();
    ASSERT_EQ(mOverlay->GetDepository()->GetStorages().size(), 1);
    ZDepositoryDataStorage* storage = mOverlay->GetDepository()->GetStorages().first();
    ASSERT_TRUE(storage->IsBound());
    EXPECT_EQ(mRepository->GetMeasurement(storage->GetMeasurementId())->GetSourceType(), 1001);
}
