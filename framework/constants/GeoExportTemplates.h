#pragma once
#include <QString>

// Text templates of the GPX and KML exports, byte for byte as other programs have always read them.
// Placeholders are filled with FillMarkupTemplate, which escapes every inserted text.
namespace GpxExportTemplates {
extern const QString GpxHeader;
extern const QString GpxAuthorBlock;
extern const QString GpxMetadataLine; // %1 settings name, %2 export word, %3 ISO date
extern const QString GpxTrackStart; // ends with a carriage return
extern const QString GpxTrackName; // %1 run name
extern const QString GpxSegmentStart;
extern const QString GpxWaypointStart; // %1 latitude, %2 longitude
extern const QString GpxTrackPointStart; // %1 latitude, %2 longitude
extern const QString GpxPointName; // %1 point name
extern const QString GpxDescriptionStart;
extern const QString GpxDescriptionEnd;
extern const QString GpxWaypointEnd;
extern const QString GpxTrackPointEnd;
extern const QString GpxSegmentEnd;
extern const QString GpxTrackEnd;
extern const QString GpxTrailer;
}

namespace KmlExportTemplates {
extern const QString KmlHeader;
extern const QString KmlDocumentDescription; // %1 settings name, %2 export word, %3 ISO date
extern const QString KmlStyleBlock;
extern const QString KmlFolderStart;
extern const QString KmlPointsFolderName; // %1 points folder word, %2 run name
extern const QString KmlRouteFolderHead; // %1 route folder word, %2 run name, %3 path word
extern const QString KmlPointPlacemarkHead; // %1 point name, %2 UTC ISO date and time
extern const QString KmlPointDescriptionStart;
extern const QString KmlPointDescriptionEnd;
extern const QString KmlPointGeometry; // %1 longitude, %2 latitude, %3 altitude
extern const QString KmlPlacemarkEnd;
extern const QString KmlRouteCoordinate; // %1 longitude, %2 latitude, %3 altitude
extern const QString KmlRouteEnd;
extern const QString KmlFolderEnd;
extern const QString KmlTrailer;
}

namespace GeoExportWords {
extern const QString PointNameFormat; // %1 running number from 1 within a run
extern const QString PointsFolderWord;
extern const QString RouteFolderWord;
extern const QString PathWord;
extern const QString ExportWord;
}

using namespace GpxExportTemplates;
using namespace KmlExportTemplates;
using namespace GeoExportWords;
