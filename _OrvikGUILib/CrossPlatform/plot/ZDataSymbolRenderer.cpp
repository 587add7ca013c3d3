/*
 * Turns a symbol's shape and colour into SVG bytes and hands them out as a parsed renderer, an
 * icon, a pixmap or a file on disk. Three tables shared by the whole program sit behind this, all
 * keyed by shape, size and colour without alpha; icons, shared renderers and files are derived
 * from the drawing table. Each object also holds its own copy of the bytes and a renderer it owns,
 * reloaded when its symbol is marked dirty. The tables have no locks, so calls must come from one
 * thread.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZDataSymbolRenderer.h"

#include "framework/core/paths/ProgramPaths.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QtDebug>

#include <cstdint>
#include <memory>

namespace {

// Callers mask the alpha away before filling mRgb, so symbols that differ only in alpha share one
// entry.
struct SymbolDrawingKey
{
    int32_t mShape;
    int32_t mSize;
    uint32_t mRgb;
    bool operator==(const SymbolDrawingKey& other) const
    {
        return mShape == other.mShape && mSize == other.mSize && mRgb == other.mRgb;
    }
};

// QHash finds this overload by argument lookup. The :: prefix below is needed because this
// function hides Qt's own qHash overloads inside the namespace.
uint qHash(const SymbolDrawingKey& key, uint seed = 0)
{
    return ::qHash(qMakePair(qMakePair(key.mShape, key.mSize), key.mRgb), seed);
}

// A static inside a function is built on first use, so a renderer constructed during another
// file's static initialisation still finds a working table.
QHash<SymbolDrawingKey, QByteArray>& SymbolDrawings()
{
    static QHash<SymbolDrawingKey, QByteArray> drawings;
    return drawings;
}

// The drawings as icons, for lists that show many symbols at once (a run menu renders each run's).
// Parsed drawings for painting in place; parsing costs far more than drawing a symbol.
QHash<SymbolDrawingKey, std::shared_ptr<QSvgRenderer>>& SymbolRenderers()
{
    // Held by shared pointer because QHash copies its values and a QSvgRenderer, being a QObject,
    // cannot be copied.
    static QHash<SymbolDrawingKey, std::shared_ptr<QSvgRenderer>> renderers;
    return renderers;
}

QHash<SymbolDrawingKey, QIcon>& SymbolIcons()
{
    static QHash<SymbolDrawingKey, QIcon> icons;
    return icons;
}

// Counts runs of GenerateDrawing, not lookups; clearing the tables does not reset it.
int gGeneratedDrawings = 0;

QPolygon PolygonOf(std::initializer_list<QPoint> points)
{
    return QPolygon(QVector<QPoint>(points));
}

// Coordinates are drawing units with y growing downwards, so shape 0, with its tip at y 1 and base
// at y 54, points up and shape 5 points down. Tips use two neighbouring points, such as 32 and 33,
// to stay centred on an even extent. In shapes 4 and 6 the same pairs form the narrow waist that
// joins the two triangles.
void PaintFigure(QPainter& painter, int32_t shape)
{
    switch (shape) {
    case 0:
        painter.drawPolygon(PolygonOf({ { 32, 1 }, { 33, 1 }, { 63, 54 }, { 1, 54 } }), Qt::OddEvenFill);
        break;
    case 1:
        painter.drawRect(QRect(1, 1, 63, 63));
        break;
    case 2:
        painter.drawEllipse(QRect(0, 0, 64, 64));
        break;
    case 3:
        painter.drawPolygon(PolygonOf({ { 32, 1 }, { 33, 1 }, { 63, 32 }, { 63, 33 }, { 33, 63 }, { 32, 63 },
                                { 1, 33 }, { 1, 32 } }),
            Qt::OddEvenFill);
        break;
    case 4:
        painter.drawPolygon(PolygonOf({ { 1, 1 }, { 1, 63 }, { 32, 33 }, { 33, 33 }, { 63, 63 }, { 63, 1 },
                                { 33, 32 }, { 32, 32 } }),
            Qt::OddEvenFill);
        break;
    case 5:
        painter.drawPolygon(PolygonOf({ { 1, 10 }, { 63, 10 }, { 33, 63 }, { 32, 63 } }), Qt::OddEvenFill);
        break;
    case 6:
        painter.drawPolygon(PolygonOf({ { 1, 1 }, { 63, 1 }, { 33, 32 }, { 33, 33 }, { 63, 63 }, { 1, 63 },
                                { 32, 33 }, { 32, 32 } }),
            Qt::OddEvenFill);
        break;
    case 7:
        painter.drawPolygon(PolygonOf({ { 10, 1 }, { 64, 32 }, { 64, 33 }, { 10, 63 } }), Qt::OddEvenFill);
        break;
    case 8:
        painter.drawPolygon(PolygonOf({ { 54, 1 }, { 1, 32 }, { 1, 33 }, { 54, 63 } }), Qt::OddEvenFill);
        break;
    default:
        // Only the title and the description.
        break;
    }
}

// Returns an empty array when the painter cannot start, which callers test for.
QByteArray GenerateDrawing(int32_t shape, uint32_t rgb)
{
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(ZDataSymbolRenderer::DrawingExtent, ZDataSymbolRenderer::DrawingExtent));
    // The view box equals the size, so one unit in PaintFigure is one unit of the drawing.
    generator.setViewBox(QRect(0, 0, ZDataSymbolRenderer::DrawingExtent, ZDataSymbolRenderer::DrawingExtent));
    generator.setTitle(QStringLiteral("Data Symbol"));
    generator.setDescription(QStringLiteral("An SVG drawing created to be a data symbol."));
    QPainter painter;
    if (painter.begin(&generator)) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        painter.setPen(Qt::NoPen);
        // The symbol's alpha never reaches the figure.
        painter.setBrush(QBrush(QColor(QRgb(rgb | 0xFF000000u)), Qt::SolidPattern));
        PaintFigure(painter, shape);
        // Ending the painter completes the SVG document; the buffer must not be read before this.
        painter.end();
    }
    ++gGeneratedDrawings;
    return buffer.data();
}

} // namespace

ZDataSymbolRenderer::ZDataSymbolRenderer()
    : ZDataSymbolRenderer(ZDataSymbol())
{
}

// The drawing is parsed when first asked for: a legend holds a renderer per cell and paints only
// the visible rows' symbols, and parsing costs far more than looking the drawing up.
ZDataSymbolRenderer::ZDataSymbolRenderer(const ZDataSymbol& symbol)
    : mSymbol(symbol)
{
    Generate();
}

// QObject cannot be copied, so the base starts fresh, without the other object's parent or
// connections, and the assignment below does the rest.
ZDataSymbolRenderer::ZDataSymbolRenderer(const ZDataSymbolRenderer& other)
    : QObject()
    , mSymbol(other.mSymbol)
{
    *this = other;
}

// Deletes the current renderer, so a pointer obtained earlier from GetRenderer is dead afterwards
// and must be fetched again. The self-check keeps that pointer alive when an object is assigned to
// itself.
ZDataSymbolRenderer& ZDataSymbolRenderer::operator=(const ZDataSymbolRenderer& other)
{
    if (this == &other)
        return *this;
    mSymbol = other.mSymbol;
    delete mRenderer;
    mRenderer = nullptr;
    mDirty = false;
    if (!other.mDrawing.isEmpty())
        LoadDrawing(other.mDrawing);
    else
        Generate();
    return *this;
}

ZDataSymbolRenderer::~ZDataSymbolRenderer()
{
    delete mRenderer;
}

// The object keeps ownership of the result. A dirty symbol is redrawn first, so that a renderer
// created here loads the current bytes.
QSvgRenderer* ZDataSymbolRenderer::GetRenderer()
{
    if (mDirty)
        Generate();
    if (!mRenderer) {
        mRenderer = new QSvgRenderer;
        mRenderer->load(mDrawing);
    }
    return mRenderer;
}

bool ZDataSymbolRenderer::RefreshIfDirty()
{
    if (mDirty)
        Generate();
    return !mDirty;
}

// Being const, this draws the bytes already held and does not redraw a dirty symbol; call
// RefreshIfDirty first if the symbol may have changed.
QIcon ZDataSymbolRenderer::GetIcon() const
{
    if (mDrawing.isEmpty())
        return QIcon();
    QPixmap pixmap(DrawingExtent, DrawingExtent);
    // A new pixmap has undefined content, so it is cleared before the figure is drawn over it.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(mDrawing);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    return QIcon(pixmap);
}

// Never scales: the icon holds a single pixmap of DrawingExtent squared, so asking for 64 by 64
// succeeds while 32 by 32 gives a null pixmap.
QPixmap ZDataSymbolRenderer::GetPixmap(const QSize& size) const
{
    const QIcon icon = GetIcon();
    if (icon.isNull() || !icon.availableSizes(QIcon::Normal, QIcon::Off).contains(size))
        return QPixmap();
    return icon.pixmap(size, QIcon::Normal, QIcon::Off);
}

int ZDataSymbolRenderer::InitialiseSymbolColours()
{
    return ZDataSymbol::InitAutomaticColors();
}

int ZDataSymbolRenderer::GeneratedDrawingCount()
{
    return gGeneratedDrawings;
}

// Destroys the shared renderers, so pointers from SharedRendererOf must not be used after this.
// Icons and byte arrays already handed out stay valid, as Qt shares their data by reference count.
void ZDataSymbolRenderer::ClearDrawingCache()
{
    SymbolDrawings().clear();
    SymbolIcons().clear();
    SymbolRenderers().clear();
}

QIcon ZDataSymbolRenderer::IconOf(const ZDataSymbol& symbol)
{
    // Bounded: user-chosen colours could otherwise grow the table for as long as the program runs.
    constexpr int MaximumIcons = 512;
    const SymbolDrawingKey key { symbol.GetShape(), symbol.GetSize(), symbol.GetColor() & 0x00FFFFFFu };
    auto found = SymbolIcons().constFind(key);
    if (found != SymbolIcons().constEnd())
        return found.value();
    const QByteArray drawing = DrawingOf(symbol);
    if (drawing.isEmpty())
        return QIcon();
    QPixmap pixmap(DrawingExtent, DrawingExtent);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(drawing);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    // The whole table is dropped rather than one entry: with 512 icons held, the next new symbol
    // empties it and becomes its only entry.
    if (SymbolIcons().size() >= MaximumIcons)
        SymbolIcons().clear();
    const QIcon icon(pixmap);
    SymbolIcons().insert(key, icon);
    return icon;
}

// The table owns the renderer. The pointer lasts only until ClearDrawingCache or until a new
// symbol finds the table full, so use it at once and neither store nor delete it. Null when there
// is no drawing.
QSvgRenderer* ZDataSymbolRenderer::SharedRendererOf(const ZDataSymbol& symbol)
{
    constexpr int MaximumRenderers = 512;
    const SymbolDrawingKey key { symbol.GetShape(), symbol.GetSize(), symbol.GetColor() & 0x00FFFFFFu };
    auto found = SymbolRenderers().constFind(key);
    if (found != SymbolRenderers().constEnd())
        return found.value().get();
    const QByteArray drawing = DrawingOf(symbol);
    if (drawing.isEmpty())
        return nullptr;
    // Clearing comes before the insert, so the renderer about to be returned survives.
    if (SymbolRenderers().size() >= MaximumRenderers)
        SymbolRenderers().clear();
    auto renderer = std::make_shared<QSvgRenderer>(drawing);
    SymbolRenderers().insert(key, renderer);
    return renderer.get();
}

// The other paths get their drawings here, so each key is generated once until the table is
// cleared. Colours 0x80FF0000 and 0xFFFF0000 both become 0x00FF0000 and share a drawing.
QByteArray ZDataSymbolRenderer::DrawingOf(const ZDataSymbol& symbol)
{
    const uint32_t rgb = symbol.GetColor() & 0x00FFFFFFu;
    const SymbolDrawingKey key { symbol.GetShape(), symbol.GetSize(), rgb };
    auto found = SymbolDrawings().constFind(key);
    if (found != SymbolDrawings().constEnd())
        return found.value();
    // The size is part of the key only: every symbol is drawn on the same 64 by 64 units.
    const QByteArray drawing = GenerateDrawing(symbol.GetShape(), rgb);
    SymbolDrawings().insert(key, drawing);
    return drawing;
}

QString ZDataSymbolRenderer::GetFilePath()
{
    RefreshIfDirty();
    return FilePathOf(mSymbol);
}

// The name carries the whole key, for example DataSymbol_2_7_00ff80.svg for shape 2, size 7 and
// colour 0x00FF80. Returns an empty string on failure.
QString ZDataSymbolRenderer::FilePathOf(const ZDataSymbol& symbol)
{
    if (!HasStagingDir()) {
        qWarning() << "ZDataSymbolRenderer: no staging folder for symbol pictures";
        return QString();
    }
    const uint32_t rgb = symbol.GetColor() & 0x00FFFFFFu;
    const QString name = QStringLiteral("DataSymbol_%1_%2_%3.svg")
                             .arg(symbol.GetShape())
                             .arg(symbol.GetSize())
                             .arg(rgb, 6, 16, QLatin1Char('0'));
    const QDir folder = GetContentFolder(ContentImages);
    const QString path = folder.absoluteFilePath(name);
    // A missing file also reports size 0, so one test covers both missing and empty. A file with
    // content is reused without comparing it, so a change to a figure does not reach files already
    // written.
    if (QFileInfo(path).size() > 0)
        return path;
    const QByteArray drawing = DrawingOf(symbol);
    QSaveFile file(path);
    // The folder must exist before the file is opened. QSaveFile writes to a temporary file that
    // replaces the target only on commit, so a failed write leaves no partial picture under the
    // final name.
    if (drawing.isEmpty() || !folder.mkpath(QStringLiteral(".")) || !file.open(QIODevice::WriteOnly)
        || file.write(drawing) != drawing.size() || !file.commit()) {
        qWarning().noquote() << "ZDataSymbolRenderer: could not write" << path << file.errorString();
        return QString();
    }
    return path;
}

QStringList ZDataSymbolRenderer::ShapeFilePaths(int32_t size, uint32_t color)
{
    // Matches cases 0 to 8 in PaintFigure; a shape added there needs this count raised.
    constexpr int ShapeCount = 9;
    ZDataSymbol symbol;
    symbol.Set(0, size, 0xFF000000u);
    symbol.SetColor(color);
    QStringList paths;
    for (int shape = 0; shape < ShapeCount; ++shape) {
        // A picture that could not be written adds an empty string, so the list still has nine
        // entries and positions keep their meaning.
        paths << FilePathOf(symbol);
        symbol.NextShape();
    }
    return paths;
}

void ZDataSymbolRenderer::Generate()
{
    LoadDrawing(DrawingOf(mSymbol));
}

// Generate and assignment both end here, which keeps the bytes, any existing renderer and the
// dirty flag in step.
void ZDataSymbolRenderer::LoadDrawing(const QByteArray& drawing)
{
    mDrawing = drawing;
    // A renderer handed out keeps its address and follows the drawing.
    if (mRenderer)
        mRenderer->load(mDrawing);
    mDirty = false;
}
