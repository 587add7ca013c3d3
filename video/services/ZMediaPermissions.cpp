/*
 * Defines the destructor where the headers of both event argument types are included.
 */
#include "video/services/ZMediaPermissions.h"

#include "video/services/AudioMediaPermissionsEventArgs.h"
#include "video/services/VideoMediaPermissionsEventArgs.h"

namespace OrvikVideo {

ZMediaPermissions::~ZMediaPermissions() = default;

} // namespace OrvikVideo
