/*
 * Registers the test display, paints it and carries its label through saving and loading. Register
 * ties the class name to a creator and to a display entry, so both must use the same ClassName.
 */
#include "tests/support/workbook/VNTestBox.h"

#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "framework/core/factory/NamedCreatorRegistry.h"

#include <QDomElement>
#include <QPainter>

const QString VNTestBox::ClassName = QStringLiteral("VNTestBox");

void VNTestBox::Register()
{
    NamedCreatorRegistry::Instance().Register(ClassName, [] { return static_cast<QObject*>(new VNTestBox); });
    DisplayPluginInfo info;
    info.mClassName = ClassName;
    info.mObjectName = QStringLiteral("ObjNameTestBox");
    info.mItemClassName = QStringLiteral("StdWorkbookItem");
    info.mDisplayType = 99;
    info.mWidthFraction = 0.5;
    info.mHeightFraction = 0.5;
    info.mSelectableWhenLocked = false;
    info.mDataOptions = true;
    DisplayPluginDatabase::Instance()->RegisterDisplay(99, info);
}

VNTestBox::VNTestBox(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
}

void VNTestBox::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF r(QPointF(), size());
    painter->setPen(Qt::darkBlue);
    painter->drawRect(r.adjusted(2, 2, -2, -2));
    painter->drawText(r, Qt::AlignCenter, mLabel);
    // A deterministic cloud, so that paint cost grows with the point count.
    for (int i = 0; i < mPointCount; ++i) {
        // The remainders spread the points without a random source: for i = 1 they are 919 and 44,
        // giving fx = 0.919 and fy of about 0.044. Both stay below 1, so points fall inside the
        // box.
        const double fx = (i * 7919 % 1000) / 1000.0;
        const double fy = (i * 104729 % 997) / 997.0;
        painter->drawPoint(QPointF(r.left() + fx * r.width(), r.top() + fy * r.height()));
    }
}

void VNTestBox::Save(QDomElement& element)
{
    QDomElement label = element.ownerDocument().createElement(QStringLiteral("Label"));
    label.setAttribute(QStringLiteral("Text"), mLabel);
    element.appendChild(label);
}

void VNTestBox::Load(QDomElement& element)
{
    const QDomElement label = element.firstChildElement(QStringLiteral("Label"));
    // A missing Label element or Text attribute leaves the current label as it is.
    if (!label.isNull())
        mLabel = label.attribute(QStringLiteral("Text"), mLabel);
}

void VNTestBox::SetCurveFitEditor(QObject* editor)
{
    mCurveFitEditor = editor;
    // Recorded for a null editor too, so clearing shows up in mCalls.
    mCalls << QStringLiteral("SetCurveFitEditor");
}

bool VNTestBox::ApplyDroppedData(const QMimeData* data)
{
    // Accepts whatever data it is given without reading it; only null is refused.
    return data != nullptr;
}
