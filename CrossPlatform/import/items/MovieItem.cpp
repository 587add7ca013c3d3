/*
 * Writes a video player display as two nested elements: the outer one holds the page and display
 * settings, the inner one the file and playback settings.
 */
#include "CrossPlatform/import/items/MovieItem.h"

#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>

namespace VelmarinImportHelper {

MovieItem::MovieItem()
    : WorkbookItem(QStringLiteral("VNVideoPlayer"))
{
}

void MovieItem::SaveContent(QDomElement& item)
{
    QDomDocument document = item.ownerDocument();
    QDomElement movie = document.createElement(GetContentClassName());
    item.appendChild(movie);
    XmlWriteIntAttribute(movie, QStringLiteral("PlayOnActivate"), 0);
    XmlWriteIntAttribute(movie, QStringLiteral("CurrentPage"), 1);
    XmlWriteIntAttribute(movie, QStringLiteral("DisplayMode"), 0);
    QDomElement player = document.createElement(QStringLiteral("VideoPlayer"));
    movie.appendChild(player);
    // BuildContentPath puts the name under the videos content, so mFileName must not carry a
    // folder of its own.
    player.setAttribute(QStringLiteral("FileName"), BuildContentPath(ContentVideos, mFileName));
    XmlWriteIntAttribute(player, QStringLiteral("PlaybackRate"), 1);
    XmlWriteIntAttribute(player, QStringLiteral("Volume"), 256);
    XmlWriteBoolAttribute(player, QStringLiteral("IsMuted"), false);
}

} // namespace VelmarinImportHelper
