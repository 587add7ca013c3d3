#pragma once
#include <QString>

class QMimeData;

// The first file of a drop from the file manager ("text/uri-list"): a local file's path, else the
// URL's full text; empty when the drop names none.
QString FirstDroppedFile(const QMimeData& mime);
