#pragma once
#include <QIcon>
#include <QString>

// The pictures of the interface drawing and its expansion-port panels: each file read once per path
// and kept, since the drawing is laid out and painted again on every hardware change. A file that is
// missing or unreadable gives a null icon, which draws as nothing; it is logged once. Main thread.
class DrawingIcons
{
public:
    // A picture of the program's image folder ("general_Warning.ico").
    static QIcon ByFileName(const QString& fileName);
    // A picture by its full path, as the catalog gives sensor icons; an empty path gives a null icon.
    static QIcon ByPath(const QString& path);
    // The catalog's icon of a sensor, probe or adapter id, looked up once per loaded catalog.
    static QIcon ByCatalogId(int catalogId);
};
