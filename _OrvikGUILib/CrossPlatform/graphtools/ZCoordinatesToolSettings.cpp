// ZCoordinatesTool: the saved form, on the tool's element beside the graph tool's and the
// annotation's.
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCoordinatesTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/constants/XmlAttributeNames.h"

#include <QDomDocument>
#include <QDomElement>
#include <QtDebug>

namespace {

// These texts are the saved form itself: a document written with one key is read back only under
// the same key.
const QString AssociatedKey = QStringLiteral("CoordinatesToolAssociatedWithData");
const QString VisibleKey = QStringLiteral("CoordinatesToolVisible");
const QString IndexPointKey = QStringLiteral("CoordinatesToolAssociatedDataBundleIndexPoint");
const QString AssociatedBundleKey = QStringLiteral("CoordinatesToolBoxAssociatedBundle");
const QString RendererIdKey = QStringLiteral("ZTDDRUniqueId");

QString BoolText(bool value)
{
    return value ? XmlTrueText : XmlFalseText;
}

// The flag of a present attribute; false with a log line for a text that is no flag.
bool ReadFlag(const QDomElement& element, const QString& key, bool& value)
{
    // QDom returns an empty text for a missing attribute, which would count here as no flag and be
    // logged, so callers ask hasAttribute first. On failure the caller's value stays untouched.
    const QString text = element.attribute(key);
    if (text == XmlTrueText || text == QLatin1String("1")) {
        value = true;
        return true;
    }
    if (text == XmlFalseText || text == QLatin1String("0")) {
        value = false;
        return true;
    }
    qWarning().noquote() << "ZCoordinatesTool:" << key << "\"" + text.left(64) + "\" is no flag; ignored";
    return false;
}

} // namespace

void ZCoordinatesTool::WriteSettings(QDomNode& parent)
{
    ZGraphTool::WriteSettings(parent);
    if (!mAnnotation)
        return;
    QDomElement element = parent.toElement();
    if (element.isNull())
        return;
    element.setAttribute(AssociatedKey, BoolText(mAssociatedWithData));
    element.setAttribute(VisibleKey, BoolText(GetMarker()->isVisible()));
    // A free tool writes none of these, so a reader must not expect them when the flag is false.
    if (mAssociatedWithData) {
        element.setAttribute(IndexPointKey, QString::number(mIndexPoint));
        // The child element is empty: only its presence tells ReadSettings that there was a
        // bundle, which is found again through the renderer's id.
        element.appendChild(element.ownerDocument().createElement(AssociatedBundleKey));
        element.setAttribute(RendererIdKey, mRendererId.toString());
    }
    mAnnotation->WriteSettings(parent);
}

void ZCoordinatesTool::ReadSettings(const QDomNode& parent)
{
    ZGraphTool::ReadSettings(parent);
    QDomElement element = parent.toElement();
    if (!mAnnotation || element.isNull())
        return;
    // The annotation is read first because the data point below is taken from its box value.
    mAnnotation->ReadSettings(element);
    // Starting from the present state means that an unreadable flag changes nothing: a tool
    // already associated still reads its renderer id and row.
    bool associated = mAssociatedWithData;
    if (element.hasAttribute(AssociatedKey) && ReadFlag(element, AssociatedKey, associated))
        mAssociatedWithData = associated;
    if (element.hasAttribute(AssociatedKey) && associated) {
        const QString idText = element.attribute(RendererIdKey);
        if (!idText.isEmpty()) {
            // QUuid turns a malformed text into the null id, which is logged and still stored.
            const QUuid id(idText);
            if (id.isNull())
                qWarning().noquote() << "ZCoordinatesTool:" << RendererIdKey
                                     << "\"" + idText.left(64) + "\" names no renderer";
            mRendererId = id;
        }
        mDataPoint = mAnnotation->GetBoxValue();
        if (!element.firstChildElement(AssociatedBundleKey).isNull()) {
            // A bundle pointer cannot be saved, so the renderer leads to it. This needs
            // mRendererId set above and the plot area's renderers already in place.
            if (ZTwoDimensionDataRender* renderer = FindAssociatedRenderer())
                SetAssociatedBundle(renderer->GetBundle());
            else
                qWarning().noquote() << "ZCoordinatesTool: no renderer" << mRendererId.toString()
                                     << "on the plot area; the tool keeps no data";
        }
        if (element.hasAttribute(IndexPointKey)) {
            bool ok = false;
            const int index = element.attribute(IndexPointKey).toInt(&ok);
            // "12" is taken; "-1" and "abc" are logged and leave the earlier row standing.
            if (ok && index >= 0)
                mIndexPoint = index;
            else
                qWarning().noquote() << "ZCoordinatesTool:" << IndexPointKey
                                     << "\"" + element.attribute(IndexPointKey).left(64) + "\" is no row";
        }
    }
    bool visible = true;
    // Without a readable flag neither call is made and the annotation keeps its present
    // visibility.
    if (element.hasAttribute(VisibleKey) && ReadFlag(element, VisibleKey, visible)) {
        if (visible)
            mAnnotation->Activate();
        else
            mAnnotation->Deactivate();
    }
    ZGraphTool::ReadSettings(parent);
    // The guides run through the marker, so the box has to be placed from its axis units before
    // they are computed.
    mAnnotation->UpdateBoxFromUnits();
    UpdateGuideLines();
}
