#pragma once
#include <QSet>
#include <QTextDocument>

// The document of the program's rich-text items. Rich text comes from files and the clipboard, so its
// pictures are served only from the resources that their owner registered (addResource): a picture
// name that was never registered, local or remote, shows as an empty picture and nothing is read,
// neither by the document nor by the picture handler of its layout. Main thread only.
class ZRegisteredResourceDocument final : public QTextDocument
{
    Q_OBJECT

public:
    explicit ZRegisteredResourceDocument(QObject* parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    // Names already logged; a picture is asked for at every layout.
    QSet<QString> mRefused;
};
