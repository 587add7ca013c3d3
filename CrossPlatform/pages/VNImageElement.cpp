#include "CrossPlatform/pages/VNImageElement.h"
#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/pages/FirstDroppedFile.h"
#include "CrossPlatform/pages/ReplaceImageCommand.h"
#include "CrossPlatform/pages/StagedPictures.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/geometry/GeometryHelpers.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>

namespace {

const bool imageElementRegistered = NamedCreatorRegistry::Instance().Register(
    DisplayClassNames::ImageElementClass, &VNImageElement::Create);

constexpr int PlaceholderFlagsWithPicture = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

VNImageElement::VNImageElement(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
    mPlaceholderText = ZResourceManager::GetString(10135);
    setAcceptDrops(true);
    connect(this, &VNImageElement::SignalOpenFile, this, &VNImageElement::OpenFileDialog);
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance()) {
        connect(appearance, &IGUIAppearance::UpdateFontAppearance, this, &VNImageElement::UpdateAppearance);
        UpdateAppearance();
    }
    mScaleOption = ZListType(KeepAspectRatio,
        { ZResourceManager::GetString(10181), ZResourceManager::GetString(10182),
            ZResourceManager::GetString(10183) });
    setMinimumSize(0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

VNImageElement::~VNImageElement() = default;

QObject* VNImageElement::Create()
{
    return new VNImageElement;
}

void VNImageElement::SetScaleOption(const ZListType& value)
{
    mScaleOption = value;
    update();
}

void VNImageElement::ReportEmpty(bool empty)
{
    if (mHostItem)
        mHostItem->SetContentEmpty(empty);
}

bool VNImageElement::LoadImage(const QString& name, bool withUndo, bool copy)
{
    const QPixmap oldPicture = mPicture;
    const QString oldName = mFileName;
    // A user's file is read where it lies; a stored name only inside the staging folder's "images".
    const QString path = copy ? name : StagedPictures::PathOf(name);
    QPixmap loaded;
    if (path.isEmpty() || !loaded.load(path)) {
        qWarning().noquote() << "VNImageElement::LoadImage : picture not readable:" << name;
        mPicture = QPixmap();
        ReportEmpty(true);
        update();
        return false;
    }
    QString stored = copy ? StagedPictures::StageFile(name) : StagedPictures::AcceptedName(name);
    if (stored.isEmpty()) {
        qWarning().noquote() << "VNImageElement::LoadImage : the picture could not be kept in the experiment;"
                             << "the picture shown stays";
        return false;
    }
    mPicture = loaded;
    mFileName = stored;
    mPlaceholderFlags = PlaceholderFlagsWithPicture;
    ReportEmpty(false);
    if (withUndo)
        ZUndoStack::Instance()->Push(new ReplaceImageCommand(this, mFileName, mPicture, oldName, oldPicture));
    mGeometryPending = true;
    update();
    return true;
}

void VNImageElement::ReplaceImage(const QPixmap& picture, const QString& fileName)
{
    mPicture = picture;
    mFileName = fileName;
    if (picture.isNull()) {
        ReportEmpty(true);
        ResetToPlaceholder();
    } else {
        ReportEmpty(false);
        mPlaceholderFlags = PlaceholderFlagsWithPicture;
        mGeometryPending = true;
    }
    update();
}

void VNImageElement::ResetToPlaceholder()
{
    mPlaceholderText = ZResourceManager::GetString(10135);
    mPlaceholderFlags = Qt::AlignCenter;
    setAcceptDrops(true);
    if (VelmarinAppearance::Instance())
        UpdateAppearance();
    mScaleOption.SetIndex(KeepAspectRatio);
    setMinimumSize(0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    update();
}

void VNImageElement::OpenFileDialog()
{
    const QString path = StagedPictures::ChoosePictureFile(QStringLiteral("OpenPicture"));
    if (path.isEmpty())
        return;
    GetApplicationPaths().SetImageDocumentsPath(QFileInfo(path).absolutePath());
    LoadImage(path, true, true);
}

void VNImageElement::UpdateAppearance()
{
    if (const IGUIAppearance* appearance = VelmarinAppearance::Instance())
        setFont(appearance->GetDisplayFont());
}

bool VNImageElement::CanReadDroppedImage(const QMimeData* data, QSize* size)
{
    if (!data)
        return false;
    const QString path = FirstDroppedFile(*data);
    // Only pictures on this machine: a remote or relative name is read from nowhere.
    if (path.isEmpty() || !QFileInfo(path).isAbsolute() || !QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    if (!reader.canRead())
        return false;
    if (size)
        *size = reader.size();
    return true;
}

bool VNImageElement::ApplyDroppedData(const QMimeData* data)
{
    if (CanReadDroppedImage(data))
        return LoadImage(FirstDroppedFile(*data), false, true);
    if (data && data->hasImage() && data->hasUrls()) {
        // The dropped URL names no file to write: the picture goes into the experiment as a new PNG.
        const QString stored = StagedPictures::StageImage(qvariant_cast<QImage>(data->imageData()));
        return !stored.isEmpty() && LoadImage(stored, false, false);
    }
    return false;
}

void VNImageElement::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    event->setAccepted(CanReadDroppedImage(data) || (data && data->hasImage()));
}

void VNImageElement::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    event->setAccepted(false);
}

void VNImageElement::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    event->accept();
}

void VNImageElement::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (CanReadDroppedImage(data)) {
        event->setAccepted(LoadImage(FirstDroppedFile(*data), true, true));
        return;
    }
    event->ignore();
}

bool VNImageElement::OpensDialogAt(const QPointF& position) const
{
    return mPicture.isNull() && rect().adjusted(-1, -1, 1, 1).contains(position);
}

void VNImageElement::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->setAccepted(OpensDialogAt(event->pos()));
}

void VNImageElement::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !OpensDialogAt(event->pos())) {
        event->ignore();
        return;
    }
    event->accept();
    OpenFileDialog();
}

QSizeF VNImageElement::sizeHint(Qt::SizeHint, const QSizeF&) const
{
    if (!mPicture.isNull())
        return QSizeF(mPicture.size());
    const QGraphicsItem* parent = parentItem();
    if (mHostItem) {
        QSizeF size = mHostItem->GetContentSize();
        if (parent && parent->boundingRect().width() > size.width())
            size.setWidth(parent->boundingRect().width());
        return size;
    }
    QSizeF size(500, 500);
    if (parent) {
        const QRectF bounds = parent->boundingRect();
        size.setWidth(bounds.width() > 50 ? bounds.width() - 10 : bounds.width());
        size.setHeight(bounds.height() > 100 ? bounds.height() - 25 : bounds.height());
    }
    return size;
}

QRect VNImageElement::PictureTarget() const
{
    QRect target = rect().toRect();
    if (mPicture.height() <= 0)
        return target;
    if (mScaleOption.GetIndex() == KeepAspectRatio)
        return FitAspectRatioInRect(double(mPicture.width()) / mPicture.height(), target);
    if (mScaleOption.GetIndex() == KeepAspectRatioByExpanding)
        return QRect(QPoint(0, 0), mPicture.size().scaled(size().toSize(), Qt::KeepAspectRatioByExpanding));
    return target;
}

void VNImageElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (mGeometryPending) {
        prepareGeometryChange();
        resize(sizeHint(Qt::PreferredSize));
        updateGeometry();
        mGeometryPending = false;
    }
    const QRect textRect
        = QFontMetrics(font()).boundingRect(rect().toRect(), mPlaceholderFlags, mPlaceholderText);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::black);
    if (mPicture.isNull()) {
        painter->setFont(font());
        painter->drawText(textRect, mPlaceholderFlags, mPlaceholderText);
        return;
    }
    // The element's rectangle clips a picture that covers more than it.
    painter->save();
    painter->setClipRect(rect());
    painter->drawPixmap(PictureTarget(), mPicture);
    painter->restore();
}

QString VNImageElement::GetMetaData(QString propertyName)
{
    ZPropertyMetaData metaData(propertyName);
    metaData.SetCategory(ZResourceManager::GetString(11014));
    if (propertyName == QLatin1String("OpenFile")) {
        metaData.SetDisplayName(ZResourceManager::GetString(10792));
        metaData.SetToolTip(ZResourceManager::GetString(10792));
        metaData.SetWhatsThis(ZResourceManager::GetString(10793));
        metaData.SetFacing(2);
        metaData.SetIcon(QStringLiteral("file_OpenExperiment.ico"));
        metaData.SetCheckable(false);
    } else if (propertyName == QLatin1String("ScaleOption")) {
        metaData.SetDisplayName(ZResourceManager::GetString(10799));
        metaData.SetToolTip(ZResourceManager::GetString(10800));
        metaData.SetWhatsThis(ZResourceManager::GetString(10800));
        metaData.SetFacing(1);
    }
    return metaData.ToXml();
}

void VNImageElement::GetPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    objects.append(qMakePair(static_cast<QObject*>(this), true));
}

void VNImageElement::SetItemContent(IWorkbookItemContent* item)
{
    mHostItem = item;
    ReportEmpty(true);
}

void VNImageElement::Save(QDomElement& parent)
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("VNImageElement"));
    QString name = mFileName;
    element.setAttribute(QStringLiteral("FileName"), name.replace(QLatin1Char('\\'), QLatin1Char('/')));
    XmlWriteIntElement(element, QStringLiteral("ScaleOption"), mScaleOption.GetIndex());
    parent.appendChild(element);
}

void VNImageElement::Load(QDomElement& given)
{
    const QDomElement element = XmlOwnElement(given, QStringLiteral("VNImageElement"));
    QString name = element.attribute(QStringLiteral("FileName"));
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    int index = mScaleOption.GetIndex();
    if (XmlReadIntElement(element, QStringLiteral("ScaleOption"), index))
        mScaleOption.SetIndex(index);
    update();
    if (element.hasAttribute(QStringLiteral("FileName")))
        LoadImage(name, false, false);
}
