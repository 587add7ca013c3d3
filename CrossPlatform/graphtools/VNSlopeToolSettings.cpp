// VNSlopeTool: the "SlopeTool" element of the experiment document. Every key is outside input.
#include "CrossPlatform/graphtools/VNSlopeTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QtDebug>

#include <cmath>
#include <limits>

namespace {

// These keys name attributes and child elements, and WriteSettings and ReadSettings share them.
// Changing a spelling makes existing documents lose that value without an error, because a missing
// key just leaves the member as it was.
const QString IntervalKey = QStringLiteral("SlopeToolInterval");
const QString FiguresKey = QStringLiteral("SlopeToolSignificantFigures");
const QString SlopeKey = QStringLiteral("SlopeToolSlope");
const QString IndexKey = QStringLiteral("SlopeToolLastUsedIndex");
const QString DrawLineKey = QStringLiteral("SlopeToolDrawLine");
// The saved documents spell these two so.
const QString SlopeValidKey = QStringLiteral("SlopeToollSlopeValid");
const QString LineCenterKey = QStringLiteral("SlopeToolLineCenterUnitSPace");
const QString SmartToolKey = QStringLiteral("SlopeToolSmartTool");
const QString LinePoint1Key = QStringLiteral("SlopeToolSlopeLinePoint1");
const QString LinePoint2Key = QStringLiteral("SlopeToolSlopeLinePoint2");
const QString LastUsedPointKey = QStringLiteral("SlopeToolLastUsedPoint");
const QString AssociatedKey = QStringLiteral("SlopeToolAssociatedWithData");
const QString ColorKey = QStringLiteral("SlopeToolDataColor");
const QString BundleKey = QStringLiteral("SlopeToolAssociatedBundle");
const QString OverrideKey = QStringLiteral("SlopeToolOverrideMeasurementNumberFormatter");

// Two tokens count as the same data when these three parts agree; any other difference between
// them is ignored. ReadSettings and ReadAssociation use this to match a renderer's input to the
// tool's token.
bool SameSlopeData(const ZDataToken& a, const ZDataToken& b)
{
    return a.GetEUID() == b.GetEUID() && a.GetDataSetID() == b.GetDataSetID()
        && a.GetUnitType() == b.GetUnitType();
}

// Empty means equal to a default-constructed token in the three parts compared above.
bool IsEmptyToken(const ZDataToken& token)
{
    const ZDataToken empty;
    return SameSlopeData(token, empty);
}

// A saved count: a number, truncated and clamped (logged); false for a missing or non-number text.
bool ReadClampedCount(const QDomElement& element, const QString& key, int minimum, int maximum, int& count)
{
    // A missing key is normal and is not logged. On each false return count is untouched, so the
    // caller can share one variable between several reads.
    if (!element.hasAttribute(key))
        return false;
    bool ok = false;
    const double value = XmlDoubleAttributeOr(element, key, 0.0, &ok);
    // NaN needs its own test: it fails both range comparisons below and would reach the int
    // conversion, which is undefined for it.
    if (!ok || std::isnan(value)) {
        qWarning().noquote() << "VNSlopeTool:" << key << "is not a number; the default stays";
        return false;
    }
    // The range is tested on the double, so a huge or infinite value is replaced by a bound before
    // any conversion to int. The fraction is dropped first and is not reported: 3.9 becomes 3
    // silently if 3 is in range, while a value beyond the maximum becomes the maximum and is
    // logged.
    const double truncated = std::trunc(value);
    const int clamped = truncated < minimum ? minimum : truncated > maximum ? maximum : int(truncated);
    if (clamped != truncated)
        qWarning().noquote() << "VNSlopeTool:" << key << value << "clamped to" << clamped;
    count = clamped;
    return true;
}

// Reads into a local first, so the caller's point changes only when the element was read and both
// coordinates are finite.
bool ReadFinitePoint(const QDomElement& element, const QString& key, QPointF& point)
{
    QPointF read;
    if (!XmlReadPointElement(element, key, read))
        return false;
    if (!std::isfinite(read.x()) || !std::isfinite(read.y())) {
        qWarning().noquote() << "VNSlopeTool:" << key << "is not finite; ignored";
        return false;
    }
    point = read;
    return true;
}

} // namespace

// Appends one element with the base settings, the annotation and this tool's state to the parent.
// A suspended tool leaves no element at all, so it does not come back when the document is opened.
void VNSlopeTool::WriteSettings(QDomNode& parent)
{
    if (mSuspended)
        return;
    // New elements have to come from the document they will be placed in, and the parent may be
    // that document itself.
    QDomDocument document = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement element = document.createElement(QLatin1String(ElementName));
    ZGraphTool::WriteSettings(element);
    if (mSlopeToolAnnotation) {
        QDomElement smart = document.createElement(SmartToolKey);
        mSlopeToolAnnotation->WriteSettings(smart);
        element.appendChild(smart);
    }
    XmlWriteUIntAttribute(element, IntervalKey, static_cast<unsigned int>(mInterval));
    XmlWriteIntAttribute(element, FiguresKey, mSignificantFigures);
    XmlWriteDoubleAttribute(element, SlopeKey, mSlope);
    XmlWriteUIntAttribute(element, IndexKey, static_cast<unsigned int>(mLastUsedIndex));
    XmlWriteBoolAttribute(element, DrawLineKey, mDrawLine);
    XmlWriteBoolAttribute(element, SlopeValidKey, mSlopeValid);
    XmlWritePointElement(element, LinePoint1Key, mLinePoint1);
    XmlWritePointElement(element, LinePoint2Key, mLinePoint2);
    XmlWritePointElement(element, LastUsedPointKey, mLastUsedPoint);
    XmlWritePointElement(element, LineCenterKey, mLineCenter);
    XmlWriteBoolAttribute(element, AssociatedKey, mAssociatedWithData);
    WriteColorElement(element, ColorKey, mDataColor);
    // The bundle is saved only for a tool on data. ReadAssociation loads it to recover the data
    // token when the tool has none.
    if (mAssociatedWithData && mBundle) {
        QDomElement saved = document.createElement(BundleKey);
        mBundle->Save(saved);
        element.appendChild(saved);
    }
    XmlWriteBoolAttribute(element, OverrideKey, mOverrideNumberFormatter);
    parent.appendChild(element);
}

// Restores the state that WriteSettings saved. The order matters: the association flag and the row
// index must be in place before ReadAssociation, which relies on both. A null element, which
// RestoreOldSlopeTools can pass, changes no setting and only refreshes the text.
void VNSlopeTool::ReadSettings(const QDomNode& node)
{
    const QDomElement element = node.toElement();
    if (element.isNull()) {
        UpdateText();
        return;
    }
    ZGraphTool::ReadSettings(element);
    if (mSlopeToolAnnotation) {
        QDomElement smart = element.firstChildElement(SmartToolKey);
        mSlopeToolAnnotation->ReadSettings(smart);
    }
    int count = 0;
    if (ReadClampedCount(element, IntervalKey, MinimumInterval, MaximumInterval, count))
        mInterval = count;
    // A saved count of figures also switches the formatter override on and goes straight to the
    // formatter. The override key is read further down, so that a saved flag has the last word
    // over the value set here.
    if (ReadClampedCount(element, FiguresKey, MinimumSignificantFigures, MaximumSignificantFigures, count)) {
        mSignificantFigures = count;
        mOverrideNumberFormatter = true;
        mNumberFormatter.SetSignificantFigures(count);
        UpdateText();
    }
    if (element.hasAttribute(SlopeKey)) {
        bool ok = false;
        const double slope = XmlDoubleAttributeOr(element, SlopeKey, 0.0, &ok);
        if (ok && std::isfinite(slope))
            mSlope = slope;
        else
            qWarning().noquote() << "VNSlopeTool:" << SlopeKey << "is not a finite number; ignored";
    }
    XmlReadBoolAttribute(element, DrawLineKey, mDrawLine);
    XmlReadBoolAttribute(element, SlopeValidKey, mSlopeValid);
    // The variable is shared by both reads, which is fine because it is used only after a
    // successful one. A line point that cannot be read keeps its value.
    QPoint whole;
    if (XmlReadIntPointElement(element, LinePoint1Key, whole))
        mLinePoint1 = whole;
    if (XmlReadIntPointElement(element, LinePoint2Key, whole))
        mLinePoint2 = whole;
    ReadFinitePoint(element, LastUsedPointKey, mLastUsedPoint);
    ReadFinitePoint(element, LineCenterKey, mLineCenter);
    XmlReadBoolAttribute(element, AssociatedKey, mAssociatedWithData);
    QColor colour;
    // The copy kept for a press is set along with the colour, as is done for the index below, so
    // that both pairs start out equal after loading.
    if (ReadColorElement(element, ColorKey, colour)) {
        mDataColor = colour;
        mColorAtPress = colour;
    }
    XmlReadBoolAttribute(element, OverrideKey, mOverrideNumberFormatter);
    if (element.hasAttribute(IndexKey)) {
        bool ok = false;
        // Parsing to 64 bits separates two cases. A text such as "2.5" is no integer and leaves
        // the index alone, while 3000000000 parses but exceeds the int maximum of 2147483647 and
        // takes the tool off data.
        const qint64 index = element.attribute(IndexKey).trimmed().toLongLong(&ok);
        if (!ok) {
            qWarning().noquote() << "VNSlopeTool:" << IndexKey << "is not a number; the default stays";
        } else if (index < 0 || index > std::numeric_limits<int>::max()) {
            qWarning().noquote() << "VNSlopeTool:" << IndexKey << index
                                 << "names no row; the tool is off data";
            // This must come after the saved association flag was read, or that flag would
            // overwrite it. With the flag cleared, both association steps below are skipped.
            mAssociatedWithData = false;
            ResetLine();
        } else {
            mLastUsedIndex = int(index);
            mIndexAtPress = int(index);
        }
    }
    if (mAssociatedWithData)
        ReadAssociation(element);

    // The flag is tested again because ReadAssociation can clear it. This pass looks through the
    // inputs of all renderers for the tool's data.
    if (mPlotArea && mAssociatedWithData) {
        ZPlotArea::InputDefinitionLists lists;
        mPlotArea->CollectRenderInputsAll(lists);
        bool present = false;
        for (const auto& list : lists) {
            for (const ZTwoDimensionDataRendererInputDefinition& input : list) {
                ZTwoDimensionDataRender* renderer = input.GetOwner();
                ZData::IDataBundle2D* bundle = renderer ? renderer->GetBundle() : nullptr;
                if (bundle && SameSlopeData(bundle->GetInputToken(1), GetDataToken()))
                    present = true;
            }
        }
        // Data that is not shown hides the line and deactivates the annotation, but the
        // association flag stays set.
        if (!present) {
            if (mSlopeToolAnnotation)
                mSlopeToolAnnotation->Deactivate();
            mDrawLine = false;
        }
    }
    UpdateText();
}

// Binds the tool to the renderer that shows its data. Call it only with the association flag set
// and the index read. Without a plot area or a matching renderer it returns with the flag still
// set and nothing bound; a row that does not fit clears the flag; otherwise bundle, renderer and
// axes are attached.
void VNSlopeTool::ReadAssociation(const QDomElement& element)
{
    if (IsEmptyToken(GetDataToken())) {
        // The bundle made here is temporary. It is loaded just to read its second input token,
        // which is taken before the bundle goes back to the repository for deletion.
        QDomElement saved = element.firstChildElement(BundleKey);
        ZDataRepository* repository = ZDataRepository::Instance();
        if (!saved.isNull() && repository) {
            auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(this));
            if (bundle) {
                bundle->Load(saved);
                SetDataToken(bundle->GetInputToken(1));
            }
            repository->DeleteBundle(bundle);
        }
    }
    if (!mPlotArea)
        return;
    ZPlotArea::InputDefinitionLists lists;
    mPlotArea->CollectTokenInputs(GetDataToken(), lists);
    ZTwoDimensionDataRender* found = nullptr;
    for (const auto& list : lists) {
        for (const ZTwoDimensionDataRendererInputDefinition& input : list) {
            ZTwoDimensionDataRender* renderer = input.GetOwner();
            ZData::IDataBundle2D* bundle = renderer ? renderer->GetBundle() : nullptr;
            if (bundle && SameSlopeData(bundle->GetInputToken(1), GetDataToken())) {
                // A later render set replaces an earlier one.
                found = renderer;
                // This leaves the inner loop only. Within one list the first match wins, but
                // across lists the last one does: with matches in lists 0 and 2, the renderer from
                // list 2 is used.
                break;
            }
        }
    }
    if (!found)
        return;
    // ReadSettings checked the index only against the int range. Whether it is a row of this run
    // can be told only now that the bundle is known, and it must be settled before anything is
    // attached.
    if (!IsRowOf(found->GetBundle(), mLastUsedIndex)) {
        qWarning().noquote() << "VNSlopeTool:" << IndexKey << mLastUsedIndex
                             << "is no row of the saved run; the tool is off data";
        mAssociatedWithData = false;
        ResetLine();
        return;
    }
    AttachToBundle(found->GetBundle());
    mRenderer = found;
    BindVerticalAxes(found);
}
