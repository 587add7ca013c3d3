/*
 * Packs a dragged column into mime data, reads it back with checks, and remembers which section
 * the running drag came from. The payload holds both the column block and the column's data token.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnMoveData.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

#include <QDataStream>
#include <QLoggingCategory>
#include <QMimeData>
#include <QPointer>

Q_LOGGING_CATEGORY(columnMoveDataLog, "velmarin.table.drag")

namespace ZTableSupport {
QString ColumnMoveFormat()
{
    return QString();
}

void WriteColumnMoveData(QMimeData& mime, const QPair<int, int>& columns)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The casts fix each number at four bytes, eight in all, which ReadColumnMoveData reads in the
    // same order.
    stream << qint32(columns.first) << qint32(columns.second);
    mime.setData(ColumnMoveFormat(), bytes);
}

bool ReadColumnMoveData(const QMimeData& mime, QPair<int, int>& columns, int columnCount)
{
    const QByteArray bytes = mime.data(ColumnMoveFormat());
    // A missing entry is refused without a warning; only malformed content is logged.
    if (bytes.isEmpty())
        return false;
    QDataStream stream(bytes);
    qint32 first = -1;
    qint32 last = -1;
    stream >> first >> last;
    // A short entry shows in the stream status. With 5 columns, 3..4 passes and 3..5 is refused.
    // The output is written only after this check.
    if (stream.status() != QDataStream::Ok || first < 0 || first > last || last >= columnCount) {
        qCWarning(columnMoveDataLog) << "a dragged column block that is no block of this table is refused:"
                                     << bytes.size() << "bytes, columns" << first << last << "of"
                                     << columnCount;
        return false;
    }
    columns = { first, last };
    return true;
}

QMimeData* CreateColumnMoveMimeData(const ZTableSection& section, int column)
{
    auto* mime = new QMimeData;
    WriteColumnMoveData(*mime, { column, column });
    const CellInfo info = section.GetColumnInfo(column);
    ZData::IDataBundle* bundle = info.source ? info.source : info.alternateSource;
    // Asks the bundle for the token as the drag starts; the stored sourceToken serves only when
    // the column has no bundle.
    const ZDataToken token = bundle ? bundle->GetInputToken(info.inputIndex) : info.sourceToken;
    token.WriteToMimeData(*mime);
    return mime;
}

namespace {
// The QPointer turns null by itself if the section is destroyed during the drag.
QPointer<const ZTableSection> gColumnDragSource;
}

void SetColumnDragSource(const ZTableSection* section)
{
    gColumnDragSource = section;
}

const ZTableSection* GetColumnDragSource()
{
    return gColumnDragSource.data();
}
} // namespace ZTableSupport
