/*
 * Gives the histogram renderer its defaulted destructor, with no cleanup of its own.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRendererHistogram.h"

VNMeasurementDataRendererHistogram::~VNMeasurementDataRendererHistogram() = default;
