// VNTangentLineTool: the "TangentLineTool" element of the experiment document and the property
// panel's metadata. Every key read is outside input.
#include "CrossPlatform/graphtools/VNTangentLineTool.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QtDebug>

#include <cmath>
#include <limits>

namespace {

// These names are the file format. WriteSettings and ReadSettings share them, so a changed string
// would make the value in existing documents unreadable. Some name attributes and others child
// elements, such as the two annotations, the points, the colour and the bundle.
const QString TangentTopKey = QStringLiteral("TangentLineToolTopElement");
const QString TangentResultKey = QStringLiteral("TangentLineAnnotationBoxElement");
const QString TangentIntervalKey = QStringLiteral("SlopeToolInterval");
const QString TangentFiguresKey = QStringLiteral("SlopeToolSignificantFigures");
const QString TangentSlopeKey = QStringLiteral("SlopeToolSlope");
const QString TangentRowKey = QStringLiteral("TangentToolMainPointIndex");
const QString TangentPointKey = QStringLiteral("TangentToolMainPointUnitSpace");
const QString TangentLinePoint1Key = QStringLiteral("SlopeToolSlopeLinePoint1");
const QString TangentLinePoint2Key = QStringLiteral("SlopeToolSlopeLinePoint2");
const QString TangentDrawLineKey = QStringLiteral("SlopeToolDrawLine");
// The saved documents spell it so.
const QString TangentSlopeValidKey = QStringLiteral("SlopeToollSlopeValid");
const QString TangentLastUsedPointKey = QStringLiteral("SlopeToolLastUsedPoint");
const QString TangentAssociatedKey = QStringLiteral("SlopeToolAssociatedWithData");
const QString TangentColorKey = QStringLiteral("SlopeToolDataColor");
const QString TangentBundleKey = QStringLiteral("SlopeToolAssociatedBundle");
const QString TangentOverrideKey = QStringLiteral("SlopeToolOverrideMeasurementNumberFormatter");

// A saved count: a finite number, truncated and clamped (logged); false for a missing or bad text.
bool ReadTangentCount(const QDomElement& element, const QString& key, int minimum, int maximum, int& count)
{
    if (!element.hasAttribute(key))
        return false;
    bool ok = false;
    const double value = XmlDoubleAttributeOr(element, key, 0.0, &ok);
    // Besides text that is no number, this refuses infinity and NaN, which would have no
    // meaningful place in the clamping below.
    if (!ok || !std::isfinite(value)) {
        qWarning().noquote() << "VNTangentLineTool:" << key << "is not a number; the value stays";
        return false;
    }
    const double truncated = std::trunc(value);
    // The range is checked while the value is still a double, because converting one that does not
    // fit an int is undefined in C++. With a range of 1 to 15, 3.9 becomes 3, 40 becomes 15 and
    // 0.5 becomes 1.
    const int clamped = truncated < minimum ? minimum : truncated > maximum ? maximum : int(truncated);
    // Compared with the truncated value, so a lost fraction alone is not logged: 3.9 read as 3
    // passes silently, 40 read as 15 is reported.
    if (clamped != truncated)
        qWarning().noquote() << "VNTangentLineTool:" << key << value << "clamped to" << clamped;
    count = clamped;
    return true;
}

bool ReadTangentPoint(const QDomElement& element, const QString& key, QPointF& point)
{
    // Read into a local first, so that a missing or refused point leaves the caller's value as it
    // was.
    QPointF read;
    if (!XmlReadPointElement(element, key, read))
        return false;
    if (!std::isfinite(read.x()) || !std::isfinite(read.y())) {
        qWarning().noquote() << "VNTangentLineTool:" << key << "is not finite; ignored";
        return false;
    }
    point = read;
    return true;
}

} // namespace

void VNTangentLineTool::WriteSettings(QDomNode& parent)
{
    // A removed tool object can still exist, but it must not come back when the document is opened
    // again.
    if (mRemoved)
        return;
    // New elements have to be created by the document they will belong to, and the parent may be
    // that document itself.
    QDomDocument document = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement element = document.createElement(QLatin1String(ElementName));
    // The base class writes into the same element, so its names and the ones above must not
    // collide.
    ZGraphTool::WriteSettings(element);
    if (mMainAnnotation) {
        QDomElement top = document.createElement(TangentTopKey);
        mMainAnnotation->WriteSettings(top);
        element.appendChild(top);
    }
    if (mResultAnnotation) {
        QDomElement result = document.createElement(TangentResultKey);
        mResultAnnotation->WriteSettings(result);
        element.appendChild(result);
    }
    // The lower bound also protects the cast: a negative int turned unsigned would be saved as a
    // huge number, -1 as 4294967295.
    XmlWriteUIntAttribute(
        element, TangentIntervalKey, static_cast<unsigned int>(std::max(MinimumInterval, mInterval)));
    XmlWriteIntAttribute(element, TangentFiguresKey, mSignificantFigures);
    XmlWriteDoubleAttribute(element, TangentSlopeKey, mSlope);
    XmlWriteIntAttribute(element, TangentRowKey, mTangent.mRow);
    XmlWritePointElement(element, TangentPointKey, mTangent.mThrough);
    // The two line ends are saved in pixels. ReadSettings does not take them back; it calls
    // ComputeTangent or UpdateFreeGeometry instead.
    XmlWritePointElement(element, TangentLinePoint1Key, mTangentStartPixel);
    XmlWritePointElement(element, TangentLinePoint2Key, mTangentEndPixel);
    XmlWriteBoolAttribute(element, TangentDrawLineKey, mDrawLine);
    XmlWriteBoolAttribute(element, TangentSlopeValidKey, mSlopeValid);
    XmlWritePointElement(element, TangentLastUsedPointKey, mLastUsedPoint);
    XmlWriteBoolAttribute(element, TangentAssociatedKey, mAssociated);
    WriteColorElement(element, TangentColorKey, mDataColor);
    // The bundle is saved just for an attached tool. ReadAssociatedBundleToken loads it again to
    // find out which data the tool belonged to.
    if (mAssociated && mBundle) {
        QDomElement saved = document.createElement(TangentBundleKey);
        mBundle->Save(saved);
        element.appendChild(saved);
    }
    XmlWriteBoolAttribute(element, TangentOverrideKey, mOverrideNumberFormatter);
    parent.appendChild(element);
}

void VNTangentLineTool::ReadSettings(const QDomNode& node)
{
    const QDomElement element = node.toElement();
    // A node that is no element holds no settings, so the members keep their values and the texts
    // are merely refreshed.
    if (element.isNull()) {
        UpdateTexts();
        return;
    }
    ZGraphTool::ReadSettings(element);
    if (mMainAnnotation) {
        QDomElement top = element.firstChildElement(TangentTopKey);
        // A missing child element leaves the annotation with its present settings.
        if (!top.isNull())
            mMainAnnotation->ReadSettings(top);
    }
    if (mResultAnnotation) {
        QDomElement result = element.firstChildElement(TangentResultKey);
        if (!result.isNull())
            mResultAnnotation->ReadSettings(result);
    }
    // Shared by the two reads below and valid just after one of them returned true. The interval's
    // ceiling is half the int range, 1073741823, so even twice the interval still fits an int.
    int count = 0;
    // Intervals of 0 or below would never end the scans: a damaged file must still open.
    if (ReadTangentCount(
            element, TangentIntervalKey, MinimumInterval, std::numeric_limits<int>::max() / 2, count))
        mInterval = count;
    // Saved figures switch the override on together with the formatter. The override's own key is
    // read further down and can switch it off again.
    if (ReadTangentCount(element, TangentFiguresKey, 1, 15, count)) {
        mSignificantFigures = count;
        mOverrideNumberFormatter = true;
        mNumberFormatter.SetSignificantFigures(count);
    }
    if (element.hasAttribute(TangentSlopeKey)) {
        bool ok = false;
        const double slope = XmlDoubleAttributeOr(element, TangentSlopeKey, 0.0, &ok);
        // An infinite or NaN slope is refused, and the tool keeps the slope it had.
        if (ok && std::isfinite(slope))
            mSlope = slope;
        else
            qWarning().noquote() << "VNTangentLineTool:" << TangentSlopeKey
                                 << "is not a finite number; ignored";
    }
    // Read before the row, because a row that cannot be used has to be able to clear this flag
    // again.
    XmlReadBoolAttribute(element, TangentAssociatedKey, mAssociated);
    if (element.hasAttribute(TangentRowKey)) {
        bool ok = false;
        // Parsed in 64 bits so that a row too large for an int is noticed and not cut down to some
        // other row: 3000000000 parses, but fails the range check below.
        const qint64 row = element.attribute(TangentRowKey).trimmed().toLongLong(&ok);
        if (!ok || row < 0 || row > std::numeric_limits<int>::max()) {
            qWarning().noquote() << "VNTangentLineTool:" << TangentRowKey << "names no row; the tool is free";
            mAssociated = false;
            mSlopeValid = false;
        } else {
            mTangent.mRow = int(row);
        }
    }
    XmlReadBoolAttribute(element, TangentSlopeValidKey, mSlopeValid);
    ReadTangentPoint(element, TangentLastUsedPointKey, mLastUsedPoint);
    ReadTangentPoint(element, TangentPointKey, mTangent.mThrough);
    QColor colour;
    // Both colours are set, so the first drag after loading starts with the saved colour as the
    // previous one.
    if (ReadColorElement(element, TangentColorKey, colour)) {
        mDataColor = colour;
        mPreviousDataColor = colour;
    }
    // Has to come after the figures, which set the same member to true; otherwise a saved false
    // would be lost.
    XmlReadBoolAttribute(element, TangentOverrideKey, mOverrideNumberFormatter);

    if (mAssociated) {
        ReadAssociatedBundleToken(element);
        // The renderer is looked up by its data token among those present now. A null result is
        // allowed and leads to the branch that draws nothing.
        ZTwoDimensionDataRender* renderer = FindRendererOfToken(GetDataToken());
        ZData::IDataBundle2D* bundle = renderer ? renderer->GetBundle() : nullptr;
        // The run may have fewer rows now than when the tool was saved: row 120 of a run with 100
        // rows is refused, while row 99 is accepted.
        if (bundle && mTangent.mRow < bundle->GetNumberOfRows()) {
            // Bundle and axes are set before the tangent is computed, the same order as in
            // NearestPointFound.
            SetBundle(bundle);
            mAttachedRenderer = renderer;
            BindVerticalAxes(renderer);
            // Marks the tool as attached before, so that the next drag keeps the saved interval
            // and does not pick an automatic one.
            mPressAssociated = true;
            if (mMainAnnotation)
                mMainAnnotation->SetAnchorValue(mTangent.mThrough, true, true);
            ComputeTangent(bundle, mTangent.mRow, mInterval);
        } else {
            // The run is no longer on the plot area: the flag stays, nothing is drawn.
            if (bundle)
                qWarning().noquote() << "VNTangentLineTool:" << TangentRowKey << mTangent.mRow
                                     << "is no row of the saved run";
            if (mMainAnnotation)
                mMainAnnotation->Deactivate();
            mDrawLine = false;
        }
    } else {
        UpdateFreeGeometry();
    }
    // Attached, detached and free tools all meet here, so the opposite tangent and the texts
    // follow whatever state the branches above settled on.
    UpdateOppositeTangent();
    UpdateTexts();
}

void VNTangentLineTool::ReadAssociatedBundleToken(const QDomElement& element)
{
    // A token that already has an identifier takes precedence, and the saved bundle is then not
    // looked at.
    if (!GetDataToken().GetEUID().isNull())
        return;
    QDomElement saved = element.firstChildElement(TangentBundleKey);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (saved.isNull() || !repository)
        return;
    // The cast gives null when the repository returns nothing or another type; the tool then goes
    // on without a token.
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(this));
    if (!bundle)
        return;
    bundle->Load(saved);
    // The bundle serves just to decode the saved element. Its token must be fetched before the
    // bundle goes back to the repository for deletion.
    SetDataToken(bundle->GetInputToken(1));
    repository->DeleteBundle(bundle);
}

QString VNTangentLineTool::GetMetaData(QString propertyName)
{
    // Starts a description that the branches below fill in by property name. A name that matches
    // none of them returns with just the name and category set.
    ZPropertyMetaData data(propertyName);
    data.SetCategory(ZResourceManager::GetString(13085));
    // Fills in what the two number properties have in common. It writes to data by reference, uses
    // one text for both kinds of help, and allows steps of 1 from 1 up to the given maximum.
    const auto counted = [&](int name, int tip, int maximum) {
        data.SetDisplayName(ZResourceManager::GetString(name));
        data.SetToolTip(ZResourceManager::GetString(tip));
        data.SetWhatsThis(ZResourceManager::GetString(tip));
        data.SetCheckable(true);
        data.SetFacing(1);
        data.SetIntRange(1, maximum, 1);
    };
    if (propertyName == QLatin1String("PropSlopeToolSigFigs")) {
        // The same range, 1 to 15, that ReadSettings clamps the saved figures to; the two should
        // change together.
        counted(11371, 13087, 15);
    } else if (propertyName == QLatin1String("PropSlopeToolInterval")) {
        // The panel has its own ceiling for the interval, set apart from the one that ReadSettings
        // applies to saved documents.
        counted(11373, 13086, MaximumIntervalProperty);
    } else if (propertyName == QLatin1String("Properties")) {
        data.SetDisplayName(ZResourceManager::GetString(13084));
        data.SetToolTip(ZResourceManager::GetString(13084));
        data.SetWhatsThis(ZResourceManager::GetString(13084));
        data.SetMenuSeparatorBefore(true);
        data.SetIcon(QStringLiteral("general_Options.ico"));
        data.SetFacing(4);
    } else if (propertyName == QLatin1String("DeleteMe")) {
        data.SetDisplayName(ZResourceManager::GetString(13082));
        data.SetToolTip(ZResourceManager::GetString(13082));
        data.SetWhatsThis(ZResourceManager::GetString(13082));
        data.SetFacing(4);
    }
    return data.ToXml();
}
