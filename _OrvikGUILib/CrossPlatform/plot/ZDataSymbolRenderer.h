#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

class QIcon;
class QPixmap;
class QSize;
class QSvgRenderer;

// Draws a data symbol as a small scalable drawing (always 64 by 64 units) for graphs, legends, the
// data tree and the selectors. The drawing is made in memory and shared per process by shape, size
// and colour, so equal symbols are drawn once and nothing is written to disk. Callers change the
// symbol in place, then MarkDirty. Main thread only: the shared drawings have no lock.
class ZDataSymbolRenderer : public QObject
{
    Q_OBJECT

public:
    static constexpr int DrawingExtent = 64;

    ZDataSymbolRenderer();
    explicit ZDataSymbolRenderer(const ZDataSymbol& symbol);
    // Reuses the other's drawing; nothing is drawn.
    ZDataSymbolRenderer(const ZDataSymbolRenderer& other);
    ZDataSymbolRenderer& operator=(const ZDataSymbolRenderer& other);
    ~ZDataSymbolRenderer() override;

    ZDataSymbol& Symbol() { return mSymbol; }
    const ZDataSymbol& Symbol() const { return mSymbol; }
    void MarkDirty() { mDirty = true; }
    bool IsDirty() const { return mDirty; }
    // Draws first when the symbol was marked dirty; never null, owned by this object.
    QSvgRenderer* GetRenderer();
    // True when the drawing is up to date afterwards.
    bool RefreshIfDirty();
    // The drawing as an icon of the drawing's own size; null before anything was drawn.
    QIcon GetIcon() const;
    // The icon's pixmap when the icon lists exactly that size, else a null pixmap.
    QPixmap GetPixmap(const QSize& size) const;
    // The drawing as an SVG file in the staging folder's images, for editors that load pictures by
    // file name; written once per shape, size and colour, then reused. Empty, with a log line, when
    // there is no staging folder or the file cannot be written.
    QString GetFilePath();
    static QString FilePathOf(const ZDataSymbol& symbol);
    // The files of the nine shapes, 0 to 8, of one size and colour: the pictures of a shape choice.
    static QStringList ShapeFilePaths(int32_t size, uint32_t color);
    // The SVG bytes in use; empty before the first drawing.
    const QByteArray& GetDrawing() const { return mDrawing; }

    // Builds the program-wide list of automatic symbol colours; answers its last index.
    static int InitialiseSymbolColours();
    // How many drawings this process has generated (cache misses).
    static int GeneratedDrawingCount();
    // Forgets the shared drawings; renderers keep the ones they hold.
    static void ClearDrawingCache();
    // The symbol drawn as a 64 by 64 icon, shared per process like the drawings; null when nothing draws.
    static QIcon IconOf(const ZDataSymbol& symbol);
    // The symbol's drawing, parsed once and shared per process, for painting it in place; valid until
    // the next call or ClearDrawingCache. Null when nothing draws.
    static QSvgRenderer* SharedRendererOf(const ZDataSymbol& symbol);
    // The SVG of a symbol, generated on a cache miss.
    static QByteArray DrawingOf(const ZDataSymbol& symbol);

private:
    void Generate();
    void LoadDrawing(const QByteArray& drawing);

    ZDataSymbol mSymbol;
    QByteArray mDrawing;
    QSvgRenderer* mRenderer = nullptr;
    bool mDirty = false;
};
