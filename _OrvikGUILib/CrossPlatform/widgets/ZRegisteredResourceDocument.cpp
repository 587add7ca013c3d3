/*
 * Installs the picture handler on the document's layout and answers a request for an unregistered
 * resource with nothing but a log line.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZRegisteredResourceDocument.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZRegisteredImageObject.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QUrl>

namespace {
// Bounds the set of remembered names; once it is full, further names are refused without a log
// line.
constexpr int MaxLoggedNames = 64;
}

ZRegisteredResourceDocument::ZRegisteredResourceDocument(QObject* parent)
    : QTextDocument(parent)
{
    QAbstractTextDocumentLayout* layout = documentLayout();
    // Registration belongs to this layout object, which also owns the handler; another layout
    // would need its own.
    layout->registerHandler(QTextFormat::ImageObject, new ZRegisteredImageObject(layout));
}

QVariant ZRegisteredResourceDocument::loadResource(int, const QUrl& name)
{
    // Registered resources are found before this is asked; anything else would be read from disk.
    const QString text = name.toString();
    if (mRefused.size() < MaxLoggedNames && !mRefused.contains(text)) {
        mRefused.insert(text);
        qDebug().noquote() << "Rich text names an unregistered resource; shown empty:" << text;
    }
    return QVariant();
}
