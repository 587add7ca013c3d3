#pragma once
// The falling disc's scale and origin on an analysis overlay, as its stories set them.
#include "tests/support/videoanalysis/FallingDiscMovie.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCalibration.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"

#include <gtest/gtest.h>

namespace FallingDiscMovie {

// The stick's ends at two known pixels 90 px apart, its length typed as 10 m; the origin at the
// disc's first centre, as a drag of its handle leaves it. Call under ASSERT_NO_FATAL_FAILURE.
inline void SetScaleAndOrigin(ZVideoOverlay& overlay)
{
    auto* stick = dynamic_cast<ZCalibration*>(overlay.GetCalibrationTool());
    ASSERT_NE(stick, nullptr);
    stick->SetBarEnds({ QPointF(20, 100), QPointF(20, 100 + 10 * PixelsPerMetre) });
    stick->SetLength(10.0);
    ASSERT_NEAR(stick->GetMetresPerPixel(), 1.0 / PixelsPerMetre, 1e-12);
    auto* axes = dynamic_cast<ZCoordinates*>(overlay.GetAxesTool());
    ASSERT_NE(axes, nullptr);
    ZDragHandle* origin = axes->GetOriginHandle();
    axes->OnHandleDragStarted(origin, origin->pos());
    origin->setPos(Centre(0));
    axes->OnHandleDragFinished(origin, Centre(0));
}

} // namespace FallingDiscMovie
