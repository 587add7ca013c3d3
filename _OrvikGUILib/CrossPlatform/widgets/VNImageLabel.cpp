/*
 * Draws a pixmap inside a graphics widget, scaled by mScaleOption and optionally with one color
 * masked out. SetPixmap and LoadPicture both replace mPicture and then rebuild the masked copy,
 * which paint uses in its place while the mask is on. LoadPicture can also copy the file into the
 * staging folder and then keeps the relative name in mName.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/VNImageLabel.h"

#include "framework/core/geometry/GeometryHelpers.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QBitmap>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

VNImageLabel::VNImageLabel(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
}

VNImageLabel::~VNImageLabel() = default;

bool VNImageLabel::SetPixmap(const QPixmap& picture, const QString& name)
{
    mPicture = picture;
    mName = name;
    if (mPicture.isNull())
        mScaleOption = KeepAspectRatio;
    UpdateMaskedPixmap();
    return true;
}

void VNImageLabel::SetMaskEnabled(bool enabled)
{
    mMaskOn = enabled;
    UpdateMaskedPixmap();
}

void VNImageLabel::SetMaskColor(const QColor& color)
{
    mMaskColor = color;
    UpdateMaskedPixmap();
}

void VNImageLabel::UpdateMaskedPixmap()
{
    // With the mask off the masked copy may be out of date, which is harmless because paint
    // doesn't read it; SetMaskEnabled rebuilds it when the mask is turned on.
    if (!mMaskOn)
        return;
    mMaskedPicture = mPicture;
    // MaskInColor makes the pixels that match mMaskColor transparent and leaves the rest opaque.
    if (!mMaskedPicture.isNull())
        mMaskedPicture.setMask(mPicture.createMaskFromColor(mMaskColor, Qt::MaskInColor));
}

QRect VNImageLabel::GetTargetRect() const
{
    if (mPicture.isNull())
        return QRect();
    const QRect target = rect().toRect();
    switch (mScaleOption) {
    case KeepAspectRatio:
        // The null check above also keeps this division from meeting a zero height.
        return FitAspectRatioInRect(double(mPicture.width()) / double(mPicture.height()), target);
    case KeepAspectRatioByExpanding:
        // Covers the whole widget and overflows in one direction: a 400x200 picture in a 100x100
        // widget becomes 200x100, anchored top left, and the clip in paint cuts off the right
        // half.
        return QRect(QPoint(0, 0), mPicture.size().scaled(target.size(), Qt::KeepAspectRatioByExpanding));
    case IgnoresAspectRatio:
        break;
    }
    return target;
}

void VNImageLabel::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (mPicture.isNull())
        return;
    painter->save();
    // An expanded picture is cut inside the widget's edges: a display's frame line runs along them,
    // half a unit in, one device pixel wide whatever the scale, and a picture as high or as wide as
    // the display must not cut it. A page shown larger than its units puts the line further in.
    const QTransform device = painter->deviceTransform();
    // One device pixel is 1/m11 units: at scale 2 the inset is 0.5 + 0.5 = 1 unit, at scale 0.5 it
    // is 0.5 + 2 = 2.5. A zero or negative factor, as under rotation or mirroring, falls back to
    // 1.5 and avoids dividing by zero.
    const double insetX = 0.5 + (device.m11() > 0 ? 1.0 / device.m11() : 1.0);
    const double insetY = 0.5 + (device.m22() > 0 ? 1.0 / device.m22() : 1.0);
    painter->setClipRect(rect().adjusted(insetX, insetY, -insetX, -insetY), Qt::IntersectClip);
    painter->drawPixmap(GetTargetRect(), mMaskOn ? mMaskedPicture : mPicture);
    painter->restore();
}

bool VNImageLabel::LoadPicture(const QString& fileName, bool copyToStaging)
{
    // Relative names come from experiment files: they must stay inside the staging folder.
    const QString path = QFileInfo(fileName).isRelative() ? AbsoluteFilePath(fileName) : fileName;
    QImageReader reader(path);
    // An empty path takes the same failure branch as an unreadable file; only the warning text
    // differs.
    const QImage image = path.isEmpty() ? QImage() : reader.read();
    if (image.isNull()) {
        qWarning().noquote() << "VNImageLabel::LoadPicture : cannot read the picture" << fileName << ":"
                             << (path.isEmpty() ? QStringLiteral("outside the experiment")
                                                : reader.errorString());
        mPicture = QPixmap();
        mMaskedPicture = QPixmap();
        return false;
    }
    mPicture = QPixmap::fromImage(image);
    mName = fileName;
    UpdateMaskedPixmap();
    // From here on the picture is already shown under its original name, so a false result below
    // means the staging copy failed, not that the label is empty.
    if (!copyToStaging)
        return true;

    const QString relative = BuildContentPath(ContentImages, QFileInfo(fileName).fileName());
    const QString target = AbsoluteFilePath(relative);
    if (target.isEmpty() || !QDir().mkpath(QFileInfo(target).absolutePath())) {
        qWarning().noquote() << "VNImageLabel::LoadPicture : no place for" << relative
                             << "in the staging folder";
        return false;
    }
    // If the picture already is the staging file, removing the target would delete the source
    // itself. Otherwise the old file must go first, since QFile::copy doesn't overwrite.
    if (QFileInfo(target).absoluteFilePath() != QFileInfo(path).absoluteFilePath()) {
        QFile::remove(target);
        if (!QFile::copy(path, target)) {
            qWarning().noquote() << "VNImageLabel::LoadPicture : cannot copy" << path << "to" << target;
            return false;
        }
    }
    mName = relative;
    return true;
}
