// VNCoordinateToolManager: the "SmartToolDelta" element of the experiment document. Every key is
// outside input: numbers, colours and Booleans go through the checked readers, saved rows are tested
// against the bundle they name.
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "framework/core/format/NumberFormatterXml.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QSignalBlocker>
#include <QtDebug>

#include <cmath>

namespace {

// Saves the delta tool as one XML element and rebuilds the tool from it. Writing collects the
// annotations, the plain settings and, for points tied to data, a saved copy of their bundle.
// Reading runs in a fixed order: annotations first, then settings, then the two data points, which
// take their values from the annotations' anchors, and last the labels, texts and geometry. A
// saved bundle serves only to recover its data token; the live bundle is then looked up among the
// renderers of the plot area. Damaged numbers are logged and replaced or ignored, so that the rest
// of the element is still read.
const QString ElementKey = QStringLiteral("SmartToolDelta");
const QString PrimaryCursorKey = QStringLiteral("SmartToolDeltaDeltaDeltaToolSmartToolPrimaryCursor");
const QString PrimaryCursorPositionKey = QStringLiteral("SmartToolDeltaPrimaryCursorPosition");
const QString DeltaCursorKey = QStringLiteral("SmartToolDeltaDeltaDeltaToolSmartTool");
const QString DeltaCursorPositionKey = QStringLiteral("SmartToolDeltaDeltaDeltaCursorPosition");
const QString DeltaXLabelKey = QStringLiteral("SmartToolDeltaDeltaDeltaToolSmartToolDeltaX");
// Written from the label's box when there is a label, otherwise from the remembered position, so
// the place survives a save while the label does not exist.
const QString DeltaXPositionKey = QStringLiteral("SmartToolDeltaDeltaDeltaPositionX");
const QString DeltaYLabelKey = QStringLiteral("SmartToolDeltaDeltaDeltaToolSmartToolDeltaY");
const QString DeltaYPositionKey = QStringLiteral("SmartToolDeltaDeltaDeltaPositionY");
const QString DrawBoundingLinesKey = QStringLiteral("SmartToolDeltaDrawBoundingLines");
// The index is shared with mCrossHairShow: 0 top, 1 bottom, 2 left, 3 right. A new order here
// would swap the lines of documents already saved.
const QString CrossHairKeys[4] = { QStringLiteral("SmartToolDeltaCrossHairVertTopShow"),
    QStringLiteral("SmartToolDeltaCrossHairVertBottomShow"),
    QStringLiteral("SmartToolDeltaCrossHairHorzLeftShow"),
    QStringLiteral("SmartToolDeltaCrossHairHorzRightShow") };
const QString FillRectKey = QStringLiteral("SmartToolDeltaFillRect");
const QString BaseColorKey = QStringLiteral("SmartToolDeltaBaseColor");
const QString AnchorColorKey = QStringLiteral("SmartToolDeltaAnchorColor");
const QString DeltaXAnchorKey = QStringLiteral("SmartToolDeltaDeltaDeltaXanchorPos");
const QString DeltaYAnchorKey = QStringLiteral("SmartToolDeltaDeltaDeltaYanchorPos");
const QString OverlapKey = QStringLiteral("SmartToolDeltaDeltaBoxAndAnchorOverlap");
// Two separate values: the list index is stored as a child element, the style itself as an
// attribute. Each has to be read with the reader of its own form.
const QString StyleListKey = QStringLiteral("SmartToolDeltaDeltaDeltaToolStyleList");
const QString StyleKey = QStringLiteral("SmartToolDeltaDeltaDeltaToolStyle");
// The saved documents spell it so.
const QString DeltaVisibleKey = QStringLiteral("SmartToolDeltaDeltaDeltaDeltaCusorVisible");
const QString FiguresXKey = QStringLiteral("SmartToolDeltaSignificantFiguresX");
const QString FiguresYKey = QStringLiteral("SmartToolDeltaSignificantFiguresY");
const QString OverrideXKey = QStringLiteral("SmartToolDeltaOverrideNumberFormatterX");
const QString OverrideYKey = QStringLiteral("SmartToolDeltaOverrideNumberFormatterY");
const QString OverrideXErrorKey = QStringLiteral("SmartToolDeltaOverrideNumberFormatterXError");
const QString OverrideYErrorKey = QStringLiteral("SmartToolDeltaOverrideNumberFormatterYError");
// Files of earlier versions: one override and one count for both axes.
const QString OldOverrideKey = QStringLiteral("SmartToolDeltaOverrideNumberFormatter");
const QString OldFiguresKey = QStringLiteral("SmartToolDeltaSignificantFigures");
// The order X, Y, X error, Y error is shared by FormatKeys and by the local arrays in
// WriteSettings and ReadSettings. They are matched by index alone, so all of them must change
// together.
const QString ShowKeys[4] = { QStringLiteral("SmartToolDeltaShowXAxisValue"),
    QStringLiteral("SmartToolDeltaShowYAxisValue"), QStringLiteral("SmartToolDeltaShowXAxisErrorValue"),
    QStringLiteral("SmartToolDeltaShowYAxisErrorValue") };
const QString FormatKeys[4] = { QStringLiteral("SmartToolDeltaNumberFormatterXAxis"),
    QStringLiteral("SmartToolDeltaNumberFormatterYAxis"),
    QStringLiteral("SmartToolDeltaNumberFormatterXAxisError"),
    QStringLiteral("SmartToolDeltaNumberFormatterYAxisError") };
// In the association, bundle and index keys the document says Box for the primary point and Anchor
// for the delta point.
const QString PrimaryOnDataKey = QStringLiteral("SmartToolDeltaBoxAssociatedWithData");
const QString DeltaOnDataKey = QStringLiteral("SmartToolDeltaAnchorAssociatedWithData");
const QString PrimaryBundleKey = QStringLiteral("SmartToolDeltaBoxAssociatedBundle");
const QString PrimaryIndexKey = QStringLiteral("SmartToolDeltaBoxAssociatedDataBundleIndexPoint");
const QString PrimaryTypeKey = QStringLiteral("SmartToolDeltaNumberPrimaryBundleType");
const QString PrimaryNearestIndexKey = QStringLiteral("SmartToolPrimaryNearestPointIndex");
const QString PrimaryNearestXKey = QStringLiteral("SmartToolPrimaryNearestPointXValue");
const QString PrimaryNearestYKey = QStringLiteral("SmartToolPrimaryNearestPointYValue");
const QString DeltaBundleKey = QStringLiteral("SmartToolDeltaAnchorAssociatedBundle");
const QString DeltaIndexKey = QStringLiteral("SmartToolDeltaAnchorAssociatedDataBundleIndexPoint");
const QString DeltaTypeKey = QStringLiteral("SmartToolDeltaNumberAnchorBundleType");
const QString DeltaNearestIndexKey = QStringLiteral("SmartToolDeltaNearestPointIndex");
const QString DeltaNearestXKey = QStringLiteral("SmartToolDeltaNearestPointXValue");
const QString DeltaNearestYKey = QStringLiteral("SmartToolDeltaNearestPointYValue");
const QString AlignmentKey = QStringLiteral("SmartToolDeltaInAlignmentMode");

// The kind for which TokenFromSavedBundle calls CreateBundleFFT. Bundles of this kind also need
// the key value of the point, not just its row.
constexpr int FftBundleKind = 3;

// Two tokens count as the same when these three parts agree; other differences are not looked at.
// Compared with a default-made token it also tells whether a token has been set, which
// ReadPrimaryPoint uses.
bool SameData(const ZDataToken& a, const ZDataToken& b)
{
    return a.GetEUID() == b.GetEUID() && a.GetDataSetID() == b.GetDataSetID()
        && a.GetUnitType() == b.GetUnitType();
}

// A finite point, else false with a log line.
bool ReadFinitePoint(const QDomElement& element, const QString& key, QPointF& point)
{
    // Read into a local first, so the caller's point keeps its old value on failure. A point that
    // cannot be read returns before the log line here, which is for non-finite values only.
    QPointF read;
    if (!XmlReadPointElement(element, key, read))
        return false;
    if (!std::isfinite(read.x()) || !std::isfinite(read.y())) {
        qWarning().noquote() << "VNCoordinateToolManager:" << key << "is not finite; ignored";
        return false;
    }
    point = read;
    return true;
}

// An absent, empty or non-number attribute reads as 0.
double DoubleOrZero(const QDomElement& element, const QString& key)
{
    bool ok = false;
    const double value = XmlDoubleAttributeOr(element, key, 0.0, &ok);
    // Asked before the ok flag, so that an absent attribute gives 0 without a warning; only one
    // that is present but unusable is logged.
    if (!element.hasAttribute(key))
        return 0.0;
    if (!ok || !std::isfinite(value)) {
        qWarning().noquote() << "VNCoordinateToolManager:" << key << "is not a number; read as 0";
        return 0.0;
    }
    return value;
}

// Changes value only on success. Callers depend on this: they preset a default or the present row
// and often ignore the result. An absent attribute is silent, a damaged one is logged.
bool ReadInt(const QDomElement& element, const QString& key, int& value)
{
    if (!element.hasAttribute(key))
        return false;
    int read = 0;
    if (!XmlReadIntAttribute(element, key, read)) {
        qWarning().noquote() << "VNCoordinateToolManager:" << key << "is not a whole number; ignored";
        return false;
    }
    value = read;
    return true;
}

// The counterpart of ReadInt for numbers, with the same promise: value stays as it was when the
// attribute is absent, unreadable or NaN.
bool ReadDouble(const QDomElement& element, const QString& key, double& value)
{
    if (!element.hasAttribute(key))
        return false;
    double read = 0;
    if (!XmlReadDoubleAttribute(element, key, read) || std::isnan(read)) {
        qWarning().noquote() << "VNCoordinateToolManager:" << key << "is not a number; ignored";
        return false;
    }
    value = read;
    return true;
}

// Rows count from 0, so a bundle of 100 rows accepts 0 to 99 and refuses 100 and -1. A null bundle
// has no rows.
bool IsRowOf(ZData::IDataBundle2D* bundle, int row)
{
    return bundle && row >= 0 && row < bundle->GetNumberOfRows();
}

// The annotation must not be null; WriteSettings checks each one before the call. The child has to
// be made by the document that owns the element it is appended to.
void WriteAnnotation(QDomElement& element, const QString& key, ZAttachableAnnotation* annotation)
{
    QDomElement child = element.ownerDocument().createElement(key);
    annotation->WriteSettings(child);
    element.appendChild(child);
}

// Stores the bundle under its own child element, which TokenFromSavedBundle later loads into a
// temporary bundle. The bundle must not be null.
void WriteBundle(QDomElement& element, const QString& key, ZData::IDataBundle2D* bundle)
{
    QDomElement child = element.ownerDocument().createElement(key);
    bundle->Save(child);
    element.appendChild(child);
}

} // namespace

// Fills a new element and appends it to the parent only at the end, so a deleted tool leaves the
// parent untouched. The keys of this file are looked up by name on reading, hence their order in
// the element is free.
void VNCoordinateToolManager::WriteSettings(QDomNode& parent)
{
    // A deleted tool stays in memory for the undo only; the file does not hold it.
    if (mDeletedByUser)
        return;
    QDomDocument document = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement element = document.createElement(ElementKey);
    ZGraphTool::WriteSettings(element);
    if (mCoordToolAnnotation) {
        WriteAnnotation(element, PrimaryCursorKey, mCoordToolAnnotation);
        XmlWritePointElement(element, PrimaryCursorPositionKey, mCoordToolAnnotation->GetBox()->pos());
    }
    if (mDeltaToolAnnotation) {
        WriteAnnotation(element, DeltaCursorKey, mDeltaToolAnnotation);
        XmlWritePointElement(element, DeltaCursorPositionKey, mDeltaToolAnnotation->GetBox()->pos());
    }
    if (mDeltaXAnnotation) {
        WriteAnnotation(element, DeltaXLabelKey, mDeltaXAnnotation);
        // Without a label the position last read or remembered is written again; without either,
        // the key is left out and the next reading finds no position.
        XmlWritePointElement(element, DeltaXPositionKey, mDeltaXAnnotation->GetBox()->pos());
    } else if (mHasDeltaXPosition) {
        XmlWritePointElement(element, DeltaXPositionKey, mDeltaXPosition);
    }
    if (mDeltaYAnnotation) {
        WriteAnnotation(element, DeltaYLabelKey, mDeltaYAnnotation);
        XmlWritePointElement(element, DeltaYPositionKey, mDeltaYAnnotation->GetBox()->pos());
    } else if (mHasDeltaYPosition) {
        XmlWritePointElement(element, DeltaYPositionKey, mDeltaYPosition);
    }
    ZSmartToolBase::Save(element);
    XmlWriteBoolAttribute(element, DrawBoundingLinesKey, mDrawBoundingLines);
    for (int index = 0; index < 4; ++index)
        XmlWriteBoolAttribute(element, CrossHairKeys[index], mCrossHairShow[index]);
    XmlWriteRectElement(element, FillRectKey, mFillRect);
    WriteColorElement(element, BaseColorKey, mBaseColor);
    WriteColorElement(element, AnchorColorKey, mAnchorColor);
    XmlWriteDoubleAttribute(element, DeltaXAnchorKey, mDeltaXAnchorPos);
    XmlWriteDoubleAttribute(element, DeltaYAnchorKey, mDeltaYAnchorPos);
    XmlWriteBoolAttribute(element, OverlapKey, mBoxAndAnchorOverlap);
    XmlWriteIntElement(element, StyleListKey, mDeltaToolStyleList.GetIndex());
    XmlWriteIntAttribute(element, StyleKey, mDeltaToolStyle);
    XmlWriteBoolAttribute(element, DeltaVisibleKey, mDeltaToolVisible);
    XmlWriteIntAttribute(element, FiguresXKey, mSignificantFiguresX);
    XmlWriteIntAttribute(element, FiguresYKey, mSignificantFiguresY);
    XmlWriteBoolAttribute(element, OverrideXKey, mOverrideXAxisNumberFormatter);
    XmlWriteBoolAttribute(element, OverrideYKey, mOverrideYAxisNumberFormatter);
    XmlWriteBoolAttribute(element, OverrideXErrorKey, mOverrideXAxisErrorNumberFormatter);
    XmlWriteBoolAttribute(element, OverrideYErrorKey, mOverrideYAxisErrorNumberFormatter);
    const bool shown[4] = { mShowXAxisValue, mShowYAxisValue, mShowXAxisErrorValue, mShowYAxisErrorValue };
    for (int index = 0; index < 4; ++index)
        XmlWriteBoolAttribute(element, ShowKeys[index], shown[index]);
    const ZNumberFormatter formats[4]
        = { GetXAxisFormat(), GetYAxisFormat(), GetXAxisErrorFormat(), GetYAxisErrorFormat() };
    for (int index = 0; index < 4; ++index)
        XmlWriteNumberFormatter(element, FormatKeys[index], formats[index]);
    XmlWriteBoolAttribute(element, PrimaryOnDataKey, mPrimaryAssociatedWithData);
    XmlWriteBoolAttribute(element, DeltaOnDataKey, mDeltaAssociatedWithData);
    // The flag above is written in every case, the bundle only when there is one. The bundle's
    // kind goes beside it because reading must know which sort of bundle to create before it can
    // load the content.
    if (mPrimaryAssociatedWithData && mPrimaryBundle) {
        WriteBundle(element, PrimaryBundleKey, mPrimaryBundle);
        XmlWriteIntAttribute(element, PrimaryIndexKey, mPrimaryIndex);
        XmlWriteIntAttribute(element, PrimaryTypeKey, mPrimaryBundle->GetBundleKind());
        XmlWriteIntAttribute(element, PrimaryNearestIndexKey, mPrimaryNearestPoint.mRow);
        XmlWriteDoubleAttribute(element, PrimaryNearestXKey, mPrimaryNearestPoint.mX.GetValue());
        XmlWriteDoubleAttribute(element, PrimaryNearestYKey, mPrimaryNearestPoint.mY.GetValue());
    }
    if (mDeltaAssociatedWithData && mDeltaBundle) {
        WriteBundle(element, DeltaBundleKey, mDeltaBundle);
        XmlWriteIntAttribute(element, DeltaIndexKey, mDeltaIndex);
        XmlWriteIntAttribute(element, DeltaTypeKey, mDeltaBundle->GetBundleKind());
        XmlWriteIntAttribute(element, DeltaNearestIndexKey, mDeltaNearestPoint.mRow);
        XmlWriteDoubleAttribute(element, DeltaNearestXKey, mDeltaNearestPoint.mX.GetValue());
        XmlWriteDoubleAttribute(element, DeltaNearestYKey, mDeltaNearestPoint.mY.GetValue());
    }
    XmlWriteBoolAttribute(element, AlignmentKey, mAlignmentMode);
    parent.appendChild(element);
}

// Makes a bundle of the saved type, loads the saved element into it, takes the token of input 1
// and gives the bundle back to the repository. The result is a default token when there is no
// repository, the type is unknown, the element is null or the made bundle is not two-dimensional.
ZDataToken VNCoordinateToolManager::TokenFromSavedBundle(int type, const QDomElement& element)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return ZDataToken();
    ZData::IDataBundle* made = nullptr;
    // The numbers are those WriteSettings got from GetBundleKind, so they are part of the document
    // format. A kind without a case here is saved but cannot be found again on reading.
    switch (type) {
    case 1:
        made = repository->CreateBundle2D(this);
        break;
    case 3:
        made = repository->CreateBundleFFT(this);
        break;
    case 5:
        made = repository->CreateBundleHistogram(this);
        break;
    default:
        qWarning().noquote() << "VNCoordinateToolManager: saved bundle type" << type << "is not known";
        return ZDataToken();
    }
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(made);
    ZDataToken token;
    if (bundle && !element.isNull()) {
        // A second handle to the same node, not a copy of its content; it is needed because the
        // parameter is const.
        QDomElement saved = element;
        bundle->Load(saved);
        token = bundle->GetInputToken(1);
    }
    // Tests made and not bundle, so that an object which failed the cast is deleted as well. The
    // token has been assigned by value before this and outlives the bundle.
    if (made)
        repository->DeleteBundle(made);
    return token;
}

// Finds the live bundle whose input 1 carries the token. The pointer belongs to a renderer's data
// and is not created here, so callers subscribe to the bundle rather than delete it. Null means no
// plot area or no match.
ZData::IDataBundle2D* VNCoordinateToolManager::FindSavedBundle(const ZDataToken& token) const
{
    ZPlotArea* plotArea = GetPlotArea();
    if (!plotArea)
        return nullptr;
    ZPlotArea::InputDefinitionLists groups;
    plotArea->CollectTokenInputs(token, groups);
    ZData::IDataBundle2D* found = nullptr;
    for (const auto& group : qAsConst(groups)) {
        for (const ZTwoDimensionDataRendererInputDefinition& input : group) {
            ZTwoDimensionDataRender* renderer = input.GetOwner();
            ZData::IDataBundle2D* bundle = renderer ? renderer->GetBundle() : nullptr;
            if (bundle && SameData(bundle->GetInputToken(1), token)) {
                // A later group replaces an earlier one.
                found = bundle;
                // Leaves the inner loop only. Within a group the first match wins, across groups
                // the last: with matches A and B in the first group and C in the second, the
                // result is C.
                break;
            }
        }
    }
    return found;
}

// Rebuilds the tool from its element, creating annotations that the file has and the tool lacks.
// The order matters: the primary cursor comes before the delta cursor, whose default position
// depends on both anchors, and both come before the points, which read their values from those
// anchors.
void VNCoordinateToolManager::ReadSettings(const QDomNode& node)
{
    const QDomElement element = node.toElement();
    ZGraphTool::ReadSettings(element);
    if (ReadFinitePoint(element, DeltaXPositionKey, mDeltaXPosition))
        mHasDeltaXPosition = true;
    if (ReadFinitePoint(element, DeltaYPositionKey, mDeltaYPosition))
        mHasDeltaYPosition = true;
    if (element.isNull())
        return;

    QDomElement child = element.firstChildElement(PrimaryCursorKey);
    if (!child.isNull()) {
        if (!mCoordToolAnnotation)
            CreateCoordToolAnnotation();
        if (mCoordToolAnnotation) {
            mCoordToolAnnotation->ReadSettings(child);
            QPointF position;
            if (ReadFinitePoint(element, PrimaryCursorPositionKey, position))
                mCoordToolAnnotation->SetBoxPosition(position);
            mCoordToolAnnotation->Activate();
        }
    }
    // Has to be read before the delta cursor, because it decides just below whether that
    // annotation is activated or deactivated.
    XmlReadBoolAttribute(element, DeltaVisibleKey, mDeltaToolVisible);
    child = element.firstChildElement(DeltaCursorKey);
    if (!child.isNull()) {
        if (!mDeltaToolAnnotation)
            CreateDeltaToolAnnotation();
        if (mDeltaToolAnnotation) {
            mDeltaToolAnnotation->ReadSettings(child);
            if (mDeltaToolVisible)
                mDeltaToolAnnotation->Activate();
            else
                mDeltaToolAnnotation->Deactivate();
            QPointF position;
            // An absent or non-finite position is replaced by one worked out from the anchors, so
            // the annotation's own settings must have been read by now.
            if (!ReadFinitePoint(element, DeltaCursorPositionKey, position))
                position = DefaultDeltaBoxPosition();
            // After the annotation's ReadSettings, so that the fixed look replaces whatever was
            // loaded.
            StyleDeltaTextBox();
            mDeltaToolAnnotation->SetBoxPosition(position);
        }
    }
    child = element.firstChildElement(DeltaXLabelKey);
    if (!child.isNull()) {
        if (!mDeltaXAnnotation)
            CreateDeltaX();
        if (mDeltaXAnnotation)
            mDeltaXAnnotation->ReadSettings(child);
    }
    child = element.firstChildElement(DeltaYLabelKey);
    if (!child.isNull()) {
        if (!mDeltaYAnnotation)
            CreateDeltaY();
        if (mDeltaYAnnotation)
            mDeltaYAnnotation->ReadSettings(child);
    }
    ZSmartToolBase::Load(element);

    XmlReadBoolAttribute(element, DrawBoundingLinesKey, mDrawBoundingLines);
    for (int index = 0; index < 4; ++index)
        XmlReadBoolAttribute(element, CrossHairKeys[index], mCrossHairShow[index]);
    // Read into a local, so one non-finite side rejects the whole rectangle and mFillRect keeps
    // its earlier value.
    QRectF fill;
    if (XmlReadRectElement(element, FillRectKey, fill)) {
        if (std::isfinite(fill.x()) && std::isfinite(fill.y()) && std::isfinite(fill.width())
            && std::isfinite(fill.height()))
            mFillRect = fill;
        else
            qWarning().noquote() << "VNCoordinateToolManager:" << FillRectKey << "is not finite; ignored";
    }
    ReadColorElement(element, BaseColorKey, mBaseColor);
    ReadColorElement(element, AnchorColorKey, mAnchorColor);
    // Relative positions between the two points.
    mDeltaXAnchorPos = DoubleOrZero(element, DeltaXAnchorKey);
    // Held between 0 and 1: a saved 1.4 becomes 1 and -0.2 becomes 0. DoubleOrZero has already
    // removed NaN, which qBound could not put in order.
    mDeltaYAnchorPos = qBound(0.0, DoubleOrZero(element, DeltaYAnchorKey), 1.0);

    ReadFigures(element);

    // This one attribute stands for the whole group. A file without it leaves the error overrides
    // and all four formats as they are.
    if (element.hasAttribute(OverrideXErrorKey)) {
        XmlReadBoolAttribute(element, OverrideXErrorKey, mOverrideXAxisErrorNumberFormatter);
        XmlReadBoolAttribute(element, OverrideYErrorKey, mOverrideYAxisErrorNumberFormatter);
        // Lives outside the loop on purpose: when the Y format is missing, it still holds the X
        // format, and that is what the Y adapter receives.
        ZNumberFormatter scratch;
        PropertyNumberFormatterAdapter* adapters[4] = { mXAxisFormatterAdapter, mYAxisFormatterAdapter,
            mXAxisErrorFormatterAdapter, mYAxisErrorFormatterAdapter };
        for (int index = 0; index < 4; ++index) {
            // A missing value format repeats the one before it; error formats only when present.
            const bool read = XmlReadNumberFormatter(element, FormatKeys[index], scratch);
            if (adapters[index] && (index < 2 || read)) {
                // An edit of the panel switches the override on as an undo step; reading is none.
                const QSignalBlocker quiet(adapters[index]);
                adapters[index]->SetFormatter(scratch);
            }
        }
    }
    // The X key stands for all four switches; without it none of them is touched.
    if (element.hasAttribute(ShowKeys[0])) {
        // Pointers, so that the loop writes straight into the members.
        bool* shown[4] = { &mShowXAxisValue, &mShowYAxisValue, &mShowXAxisErrorValue, &mShowYAxisErrorValue };
        for (int index = 0; index < 4; ++index)
            XmlReadBoolAttribute(element, ShowKeys[index], *shown[index]);
    }
    XmlReadBoolAttribute(element, OverlapKey, mBoxAndAnchorOverlap);
    int styleIndex = 0;
    if (XmlReadIntElement(element, StyleListKey, styleIndex))
        mDeltaToolStyleList.SetIndex(styleIndex);
    int style = 0;
    ReadInt(element, StyleKey, style);
    // Starts from 0, so an absent or damaged style gives 0 and does not keep the present one. Out
    // of range values go to the nearer end: 7 becomes 4, -1 becomes 0.
    mDeltaToolStyle = qBound(0, style, 4);

    // The points come after the annotations, for their anchor values, and before the refresh
    // below, so that labels and texts are built from the restored points.
    ReadPrimaryPoint(element);
    ReadDeltaPoint(element);
    XmlReadBoolAttribute(element, AlignmentKey, mAlignmentMode);

    UpdateDeltaLabels(mDeltaToolStyle, true);
    // The counts settled by ReadFigures must be in the formatters before RefreshTexts builds the
    // texts.
    mXAxisNumberFormatter.SetSignificantFigures(mSignificantFiguresX);
    mYAxisNumberFormatter.SetSignificantFigures(mSignificantFiguresY);
    RefreshTexts();
    UpdateDeltaGeometry();
    RefreshTexts();
    EvaluateFocus();
}

// Chooses between the present form, with an override and a count per axis, and the earlier shared
// one. The presence of the override attributes decides, not their values.
void VNCoordinateToolManager::ReadFigures(const QDomElement& element)
{
    int figuresX = 0;
    int figuresY = 0;
    // Both read, so that a damaged one is logged whatever the other holds.
    const bool countX = ReadInt(element, FiguresXKey, figuresX);
    const bool countY = ReadInt(element, FiguresYKey, figuresY);
    const bool bothCounts = countX && countY;
    // The result says whether the attribute was read; its value goes into the member. With both
    // overrides saved as false and counts of 4 and 3, the counts are therefore still taken.
    const bool overrideX = XmlReadBoolAttribute(element, OverrideXKey, mOverrideXAxisNumberFormatter);
    const bool overrideY = XmlReadBoolAttribute(element, OverrideYKey, mOverrideYAxisNumberFormatter);
    if (bothCounts && overrideX && overrideY) {
        mSignificantFiguresX = figuresX;
        mSignificantFiguresY = figuresY;
        return;
    }
    // One override of the present form is enough to rule out the earlier form. The counts then
    // stay as they were.
    if (overrideX || overrideY)
        return;
    // The earlier form: one override and one count for both axes.
    bool both = false;
    // An old override of false changes nothing. When it is true with a count of 5, both axes get
    // their override switched on and 5 figures.
    if (XmlReadBoolAttribute(element, OldOverrideKey, both) && both && element.hasAttribute(OldFiguresKey)) {
        int figures = 0;
        ReadInt(element, OldFiguresKey, figures);
        mOverrideXAxisNumberFormatter = true;
        mOverrideYAxisNumberFormatter = true;
        mSignificantFiguresX = figures;
        mSignificantFiguresY = figures;
    }
}

// Ties the primary point to its data again. Without the attribute nothing changes; when it says
// false, the parts of the delta annotation are shown and the point stays free. Otherwise it finds
// the bundle, checks the row and restores errors, nearest point and FFT key, then hides the tool
// if its data is not plotted.
void VNCoordinateToolManager::ReadPrimaryPoint(const QDomElement& element)
{
    if (!XmlReadBoolAttribute(element, PrimaryOnDataKey, mPrimaryAssociatedWithData))
        return;
    if (!mPrimaryAssociatedWithData) {
        if (mDeltaToolAnnotation)
            mDeltaToolAnnotation->SetPartsVisible(true);
        return;
    }
    if (mCoordToolAnnotation) {
        const QPointF value = mCoordToolAnnotation->GetAnchorValue();
        mPrimaryX = value.x();
        mPrimaryY = value.y();
    }
    int type = 0;
    // A token that the tool already has goes first; the saved bundle is used only when there is
    // none. The type is not even read in the other case.
    if (SameData(GetDataToken(), ZDataToken()) && ReadInt(element, PrimaryTypeKey, type))
        SetDataToken(TokenFromSavedBundle(type, element.firstChildElement(PrimaryBundleKey)));
    mPrimaryBundle = FindSavedBundle(GetDataToken());
    SubscribePrimaryBundle(true);
    // Starts from the present row, which ReadInt leaves alone when it fails. Without a bundle
    // there is nothing to test the row against, and it is taken as saved.
    int row = mPrimaryIndex;
    if (ReadInt(element, PrimaryIndexKey, row)) {
        if (mPrimaryBundle && !IsRowOf(mPrimaryBundle, row)) {
            qWarning().noquote() << "VNCoordinateToolManager:" << PrimaryIndexKey << row
                                 << "is no row of the saved run; the point is free";
            // The call gets only a flag, so the subscription has to end while mPrimaryBundle still
            // names the bundle. With 100 rows a saved row of 100 ends here, and mPrimaryIndex
            // keeps its earlier value.
            SubscribePrimaryBundle(false);
            mPrimaryBundle = nullptr;
            mPrimaryAssociatedWithData = false;
        } else {
            mPrimaryIndex = row;
        }
    }
    if (mPrimaryBundle) {
        // Input 0 supplies the X errors and input 1 the Y errors, each with two sides. This has to
        // follow the row check, which settles mPrimaryIndex.
        for (int side = 0; side < 2; ++side) {
            mXErrorValues[side] = mPrimaryBundle->GetInputErrorAtIndex(0, mPrimaryIndex, side);
            mYErrorValues[side] = mPrimaryBundle->GetInputErrorAtIndex(1, mPrimaryIndex, side);
        }
    }
    ReadNearestPoint(
        element, PrimaryNearestIndexKey, PrimaryNearestXKey, PrimaryNearestYKey, mPrimaryNearestPoint);
    // Read again from the element and not taken from the nearest point, so that mPrimaryFFTKey
    // stays unchanged when the file holds no value.
    double key = 0;
    if (mPrimaryBundle && mPrimaryBundle->GetBundleKind() == FftBundleKind
        && ReadDouble(element, PrimaryNearestXKey, key))
        mPrimaryFFTKey = key;

    ZPlotArea* plotArea = GetPlotArea();
    if (!plotArea)
        return;
    ZPlotArea::InputDefinitionLists groups;
    plotArea->CollectRenderInputsAll(groups);
    // Goes through all render inputs of the plot area, not only those collected for the token, and
    // compares with the tool's token. It runs even when the point has just been set free because
    // of its row.
    bool present = false;
    for (const auto& group : qAsConst(groups)) {
        for (const ZTwoDimensionDataRendererInputDefinition& input : group) {
            ZTwoDimensionDataRender* renderer = input.GetOwner();
            ZData::IDataBundle2D* bundle = renderer ? renderer->GetBundle() : nullptr;
            if (bundle && SameData(bundle->GetInputToken(1), GetDataToken()))
                present = true;
        }
    }
    // The data of the point is gone from the plot area: the tool waits hidden.
    if (!present || plotArea->GetRenderSets().isEmpty())
        SetToolVisible(false);
}

// Does for the delta point what ReadPrimaryPoint does for the primary one, but leaves the tool's
// visibility alone. An absent or false flag ends it at once.
void VNCoordinateToolManager::ReadDeltaPoint(const QDomElement& element)
{
    if (!XmlReadBoolAttribute(element, DeltaOnDataKey, mDeltaAssociatedWithData) || !mDeltaAssociatedWithData)
        return;
    if (mDeltaToolAnnotation) {
        const QPointF value = mDeltaToolAnnotation->GetAnchorValue();
        mDeltaX = value.x();
        mDeltaY = value.y();
    }
    // A local token: the tool's own data token belongs to the primary point and is not changed, so
    // the two points can lie on different runs.
    ZDataToken token;
    int type = 0;
    if (ReadInt(element, DeltaTypeKey, type))
        token = TokenFromSavedBundle(type, element.firstChildElement(DeltaBundleKey));
    mDeltaBundle = FindSavedBundle(token);
    SubscribeDeltaBundle(true);
    int row = mDeltaIndex;
    if (ReadInt(element, DeltaIndexKey, row)) {
        if (mDeltaBundle && !IsRowOf(mDeltaBundle, row)) {
            qWarning().noquote() << "VNCoordinateToolManager:" << DeltaIndexKey << row
                                 << "is no row of the saved run; the point is free";
            // As with the primary point, unsubscribe first and clear the pointer afterwards.
            SubscribeDeltaBundle(false);
            mDeltaBundle = nullptr;
            mDeltaAssociatedWithData = false;
        } else {
            mDeltaIndex = row;
        }
    }
    ReadNearestPoint(element, DeltaNearestIndexKey, DeltaNearestXKey, DeltaNearestYKey, mDeltaNearestPoint);
    // Must follow ReadNearestPoint, because the key is the X value just restored there.
    if (mDeltaBundle && mDeltaBundle->GetBundleKind() == FftBundleKind)
        mDeltaFFTKey = mDeltaNearestPoint.mX.GetValue();
}

// The three parts are independent: each one that is missing or damaged keeps what the point held
// before, while the others are still taken.
void VNCoordinateToolManager::ReadNearestPoint(const QDomElement& element, const QString& indexKey,
    const QString& xKey, const QString& yKey, ZData::ZFindNearestPointEventArgs& point)
{
    int row = 0;
    if (ReadInt(element, indexKey, row))
        point.mRow = row;
    double value = 0;
    if (ReadDouble(element, xKey, value))
        point.mX.SetValue(value);
    if (ReadDouble(element, yKey, value))
        point.mY.SetValue(value);
}

// Needs an existing mDeltaToolAnnotation, which ReadSettings has checked before the call. Box and
// line may be null and are then left out.
void VNCoordinateToolManager::StyleDeltaTextBox()
{
    // A plain white box, opaque, its leader a solid line whatever the file said.
    if (ZSmartToolBox* box = mDeltaToolAnnotation->GetBox()) {
        box->mFancySelectionBox = false;
        box->UpdateBorderLines();
        box->mFocusedAlpha = 255;
        box->mNotFocusedAlpha = 255;
    }
    mDeltaToolAnnotation->SetBoxColors(Qt::white, Qt::white);
    if (ZSmartToolLine* line = mDeltaToolAnnotation->GetLine()) {
        line->mOverrideStyle = true;
        line->mStyle = Qt::SolidLine;
    }
}

// Places the delta text box beside the delta anchor, on the side away from the primary anchor. It
// also switches the primary anchor to the fancy selection box, so it is more than a calculation.
// Without a delta anchor it returns (0, 0).
QPointF VNCoordinateToolManager::DefaultDeltaBoxPosition()
{
    if (!mDeltaToolAnnotation || !mDeltaToolAnnotation->GetAnchor())
        return QPointF();
    if (ZSmartToolBox* anchor = mCoordToolAnnotation ? mCoordToolAnnotation->GetAnchor() : nullptr) {
        anchor->mFancySelectionBox = true;
        anchor->UpdateBorderLines();
    }
    const QPointF delta = mDeltaToolAnnotation->GetAnchor()->pos();
    // Without a primary anchor the origin takes its place, so a delta anchor at positive
    // coordinates gets its box to the right and below.
    const QPointF primary = mCoordToolAnnotation && mCoordToolAnnotation->GetAnchor()
        ? mCoordToolAnnotation->GetAnchor()->pos()
        : QPointF();
    const QRectF parent = ParentRect();
    // The step is a twentieth of the parent, and two of them to the left. With a parent of 1000 by
    // 400, delta at (600, 100) and primary at (300, 200), x is 600 + 50 and y is 100 - 20, which
    // gives (650, 80).
    const double x
        = delta.x() > primary.x() ? delta.x() + parent.width() / 20 : delta.x() - 2 * parent.width() / 20;
    const double y
        = delta.y() > primary.y() ? delta.y() + parent.height() / 20 : delta.y() - parent.height() / 20;
    if (parent.contains(QPointF(x, y)))
        return QPointF(x, y);
    // Used when the box position would fall outside the parent. In a parent of 1000 by 400
    // starting at (0, 0), a delta anchor at (980, 200) with the primary to its left would give x =
    // 1030, so the box goes to (880, 100).
    return delta - QPointF(100, 100);
}
