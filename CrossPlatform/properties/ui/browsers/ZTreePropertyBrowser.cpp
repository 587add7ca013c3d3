#include "CrossPlatform/properties/ui/browsers/ZTreePropertyBrowser.h"
#include "CrossPlatform/properties/kit/QtTreePropertyBrowser.h"

#include <QBuffer>
#include <QDataStream>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtDebug>

#include <algorithm>

ZTreePropertyBrowser::ZTreePropertyBrowser(QWidget* parent)
    : ZBrowserObjectController(parent)
{
    setObjectName(QStringLiteral("ztreePropertyBrowser"));
    auto* tree = new QtTreePropertyBrowser(this);
    tree->setObjectName(QStringLiteral("qtTreePropertyBrowser"));
    tree->setRootIsDecorated(true);
    tree->setResizeMode(QtTreePropertyBrowser::ResizeToContents);
    tree->setHeaderVisible(false);
    tree->setAlternatingRowColors(false);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    policy.setHeightForWidth(tree->sizePolicy().hasHeightForWidth());
    tree->setSizePolicy(policy);
    mBrowser = tree;
    CreateEditorFactories();
    mLayout = new QVBoxLayout(this);
    mLayout->setObjectName(QStringLiteral("verticalLayout"));
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->addWidget(tree);
}

ZTreePropertyBrowser::~ZTreePropertyBrowser()
{
    UnsetEditorFactories();
    delete mLayout;
    mLayout = nullptr;
    mBrowser = nullptr;
}

void ZTreePropertyBrowser::RestoreState(const QByteArray& state)
{
    auto* tree = qobject_cast<QtTreePropertyBrowser*>(mBrowser);
    if (!tree || state.isEmpty())
        return;
    QByteArray bytes = state;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    qint32 width = 0;
    stream >> width;
    // A display's saved data may hold anything: only one whole integer that the tree can show counts.
    const int minimum = tree->treeWidget()->header()->minimumSectionSize();
    if (stream.status() != QDataStream::Ok || !stream.atEnd() || width < minimum) {
        qWarning() << "ZTreePropertyBrowser: saved state of" << state.size()
                   << "bytes is no name column width; the width stays";
        return;
    }
    const int widest = std::max({ minimum, tree->width(), tree->sizeHint().width() });
    tree->setSplitterPosition(std::min<int>(width, widest));
}

QByteArray ZTreePropertyBrowser::SaveState()
{
    auto* tree = qobject_cast<QtTreePropertyBrowser*>(mBrowser);
    if (!tree)
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    QDataStream stream(&buffer);
    stream << qint32(tree->splitterPosition());
    return bytes;
}
