#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <QPixmap>

namespace OrvikVideo {

// A back end raises it after decoding a frame: listeners may filter the pixmap in place.
class FilteredImageRequestEventArgs : public ZEventArgs
{
public:
    explicit FilteredImageRequestEventArgs(QPixmap& pixmap)
        : mPixmap(pixmap)
    {
    }
    QPixmap& mPixmap;
};

} // namespace OrvikVideo
