#pragma once
#include <QObject>
#include <QTextObjectInterface>

class QImage;
class QTextImageFormat;

// Lays out and draws the pictures of rich text from the document's registered resources only. It
// stands in for Qt's own picture handler, which reads any file a picture's name points at when no
// resource is registered under it. A picture nobody registered is drawn as nothing, in the size its
// format asks for. The document that owns it registers it on its layout. Main thread only.
class ZRegisteredImageObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // Sizes a format asks for beyond this are no picture's; they are clamped.
    static constexpr double MaxPictureSide = 8192;

    explicit ZRegisteredImageObject(QObject* parent = nullptr);

    QSizeF intrinsicSize(QTextDocument* document, int positionInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int positionInDocument,
        const QTextFormat& format) override;

    // The registered picture of the format; a null image when none is registered.
    static QImage RegisteredImage(QTextDocument* document, const QTextImageFormat& format);
};
