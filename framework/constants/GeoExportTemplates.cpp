/*
 * Supplies the pieces from which GPX and KML documents are put together by appending them in
 * order. Many elements are opened and closed by different pieces, so each start needs its matching
 * end, innermost first. Filled pieces are appended, not passed as arguments to another template,
 * because inserting them would escape their tags. The two formats take coordinates in opposite
 * order: GPX names latitude first, KML puts longitude first.
 */
#include "framework/constants/GeoExportTemplates.h"

namespace GpxExportTemplates {
const QString GpxHeader = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                         "<gpx xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
                                         " version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n");
// Ends its lines with a carriage return, as GpxTrackStart does, while the other pieces use line
// feeds; an XML parser reads both as line ends.
const QString GpxAuthorBlock
    = QStringLiteral("\t<author>Orvik</author>\r"
                     "\t<url>http://www.orvik.example/</url><urlname>www.orvik.example</urlname>\r"
                     "\t<email>support@orvik.example</email>\r");
const QString GpxMetadataLine = QStringLiteral("\t<metadata>%1 %2, %3</metadata>\n");
const QString GpxTrackStart = QStringLiteral("\t<trk>\r");
const QString GpxTrackName = QStringLiteral("\t<name>%1</name>\n");
const QString GpxSegmentStart = QStringLiteral("\t<trkseg>\n");
// In GPX a waypoint stands directly under gpx, before the tracks, whereas a track point belongs
// inside trkseg. Both can take the name and description pieces but need their own end tag. The
// space after the equals sign is valid XML.
const QString GpxWaypointStart = QStringLiteral("\t<wpt lat= \"%1\" lon=\"%2\">\n");
const QString GpxTrackPointStart = QStringLiteral("\t<trkpt lat= \"%1\" lon=\"%2\">\n");
const QString GpxPointName = QStringLiteral("\t\t<name>%1</name>\n");
const QString GpxDescriptionStart = QStringLiteral("\t\t<desc>\n");
// Starts with a line feed to finish the last line of the description text.
const QString GpxDescriptionEnd = QStringLiteral("\n\t\t</desc>\n");
const QString GpxWaypointEnd = QStringLiteral("\t</wpt>\n");
const QString GpxTrackPointEnd = QStringLiteral("\t</trkpt>\n");
const QString GpxSegmentEnd = QStringLiteral("\t</trkseg>\n");
const QString GpxTrackEnd = QStringLiteral("\t</trk>\n");
const QString GpxTrailer = QStringLiteral("</gpx>\n");
}

namespace KmlExportTemplates {
// Opens both kml and Document; KmlTrailer closes the two in reverse order.
const QString KmlHeader = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                         "<kml xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
                                         " xmlns=\"http://earth.google.com/kml/2.1\">\n\t<Document>\n");
const QString KmlDocumentDescription = QStringLiteral("\t<description>%1 %2, %3</description>\n");
// Point placemarks refer to the StyleMap "waypoint", which picks waypoint_n normally and
// waypoint_h, with its icon at scale 1.2, on highlight; the route refers to routeStyle. These ids
// must match the styleUrl texts in the templates below. KML orders a colour as alpha, blue, green,
// red, so 64eeee17 is a cyan line with alpha 100 of 255.
const QString KmlStyleBlock
    = QStringLiteral("\t\t<Style id=\"waypoint_n\">\n"
                     "\t\t\t<IconStyle>\n"
                     "\t\t\t\t<Icon>\n"
                     "\t\t\t\t\t<href>http://www.orvik.example/icons/waypoint.png</href>\n"
                     "\t\t\t\t</Icon>\n"
                     "\t\t\t</IconStyle>\n"
                     "\t\t</Style>\n"
                     "\t\t<Style id=\"waypoint_h\">\n"
                     "\t\t\t<IconStyle>\n"
                     "\t\t\t\t<scale>1.2</scale>\n"
                     "\t\t\t\t<Icon>\n"
                     "\t\t\t\t\t<href>http://www.orvik.example/icons/waypoint.png</href>\n"
                     "\t\t\t\t</Icon>\n"
                     "\t\t\t</IconStyle>\n"
                     "\t\t</Style>\n"
                     "\t\t<StyleMap id=\"waypoint\">\n"
                     "\t\t\t<Pair>\n"
                     "\t\t\t\t<key>normal</key>\n"
                     "\t\t\t\t<styleUrl>#waypoint_n</styleUrl>\n"
                     "\t\t\t</Pair>\n"
                     "\t\t\t<Pair>\n"
                     "\t\t\t\t<key>highlight</key>\n"
                     "\t\t\t\t<styleUrl>#waypoint_h</styleUrl>\n"
                     "\t\t\t</Pair>\n"
                     "\t\t</StyleMap>\n"
                     "\t\t<Style id=\"routeStyle\">\n"
                     "\t\t\t<LineStyle>\n"
                     "\t\t\t\t<color>64eeee17</color>\n"
                     "\t\t\t\t<width>6</width>\n"
                     "\t\t\t</LineStyle>\n"
                     "\t\t</Style>\n");
const QString KmlFolderStart = QStringLiteral("\t\t<Folder>\n");
// For a run named Run 1 the folder is called "Data Points, Run 1".
const QString KmlPointsFolderName = QStringLiteral("\t\t\t<name>%1, %2</name>\n");
// Follows KmlFolderStart and stops inside the coordinates element: the route's points come next,
// then KmlRouteEnd, which closes everything up to Placemark, then KmlFolderEnd. With no
// altitudeMode given, KML keeps the line on the ground, and tessellate makes it follow the
// terrain.
const QString KmlRouteFolderHead = QStringLiteral(
    "\t\t\t<name>%1, %2</name>\n\t\t\t<Placemark>\n\t\t\t\t<name>%3</name>\n"
    "\t\t\t\t<styleUrl>#routeStyle</styleUrl>\n\t\t\t\t<LineString>\n\t\t\t\t<tessellate>1</tessellate>\n"
    "\t\t\t\t\t<coordinates>");
// Leaves Placemark open for the description and the geometry; KmlPlacemarkEnd closes it.
const QString KmlPointPlacemarkHead
    = QStringLiteral("\t\t\t<Placemark>\n\t\t\t\t<name>%1</name>\n\t\t\t\t<styleUrl>#waypoint</styleUrl>\n"
                     "\t\t\t\t<TimeStamp>\n\t\t\t\t\t<when>%2</when>\n\t\t\t\t</TimeStamp>\n");
const QString KmlPointDescriptionStart = QStringLiteral("\t\t\t\t<description>\n");
const QString KmlPointDescriptionEnd = QStringLiteral("\n\n\t\t\t\t</description>\n");
const QString KmlPointGeometry
    = QStringLiteral("\t\t\t\t<Point>\n\t\t\t\t\t<coordinates>%1,%2,%3</coordinates>\n\t\t\t\t</Point>\n");
const QString KmlPlacemarkEnd = QStringLiteral("\t\t\t</Placemark>\n");
// The trailing space separates one point from the next, and no space may stand inside a point:
// "8.5,47.4,400 8.6,47.5,410 ". Numbers need a decimal point, since a decimal comma would split
// one value in two.
const QString KmlRouteCoordinate = QStringLiteral("%1,%2,%3 ");
const QString KmlRouteEnd
    = QStringLiteral("\n\t\t\t\t\t</coordinates>\n\t\t\t\t</LineString>\n\t\t\t</Placemark>\n");
const QString KmlFolderEnd = QStringLiteral("\t\t</Folder>\n");
const QString KmlTrailer = QStringLiteral("\t</Document>\n</kml>\n");
}

namespace GeoExportWords {
// The third point of a run becomes "Point #3".
const QString PointNameFormat = QStringLiteral("Point #%1");
const QString PointsFolderWord = QStringLiteral("Data Points");
const QString RouteFolderWord = QStringLiteral("Route");
const QString PathWord = QStringLiteral("Path");
const QString ExportWord = QStringLiteral("Export Data");
}
