#pragma once

class QPixmap;

namespace ImageProc {
// Shows a frame in grey, inverted and with a gain and bias of its channel values, in that order and
// each only when asked (gain 1 and bias 0 leave the values as they are). The frame is changed in
// place; a frame the image library cannot work on is left as it was, with a log line. Main thread.
void FilterFrame(QPixmap& frame, bool makeGrayscale, bool invertColors, double gain, double bias);
} // namespace ImageProc
