#include "_OrvikGUILib/CrossPlatform/widgets/ZRegisteredResourceDocument.h"

#include <QDebug>
#include <QUrl>

ZRegisteredResourceDocument::ZRegisteredResourceDocument(QObject* parent)
    : QTextDocument(parent)
{
}

QVariant ZRegisteredResourceDocument::loadResource(int type, const QUrl& name)
{
    // Registered resources are found before this is asked; everything else would be read from disk.
    if (type == QTextDocument::ImageResource || type == QTextDocument::StyleSheetResource)
        qDebug().noquote() << "Rich text names an unregistered resource; shown empty:" << name.toString();
    return QVariant();
}
