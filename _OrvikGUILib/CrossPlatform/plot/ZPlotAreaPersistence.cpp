/*
 * Writes a plot area into one XML element and rebuilds a pane from it. Save and Load share the
 * element and attribute names, so the two must change together. Load fills a pane that may already
 * hold axes and a render set, and its order matters: curve fit ticks are read and copied first,
 * axes are then added up to the saved counts, and render sets are loaded after them. Only then are
 * the copied ticks put back and the scroll modes passed to the axes.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QtDebug>

#include <algorithm>

// The plot area's element in its display's saved form.

namespace {
// These names are the saved format. Renaming one leaves the matching value in existing files
// unread, and for the integer keys Load then quietly falls back to 0.
const QString PlotAreaElement = QStringLiteral("ZPlotArea");
const QString RenderSetElement = QStringLiteral("ZPlotAreaRenderSet");
const QString CurveFitSelectionsElement = QStringLiteral("ZPACurveFitSelections");
const QString CurveFitCheckedElement = QStringLiteral("ZPACurveFitChecked");
const QString CurveFitTypeKey = QStringLiteral("ZPACurveFitType");
// Load asks only whether this attribute is present, not for its value. If present, the ticks are
// child elements holding curve fit types; if absent, they are looked for in the older list keyed
// by menu position.
const QString CurveFitFormKey = QStringLiteral("ZPASavedCurveFitTypeNotMenuIndex");
const QString OriginLockedKey = QStringLiteral("ZPAOriginLockedForMultiAxis");
const QString ScalesLockedKey = QStringLiteral("ZPAScalesLockedForMultiAxis");
const QString LeftCountKey = QStringLiteral("ZPALeftSideDependentAxisCount");
const QString RightCountKey = QStringLiteral("ZPARightSideDependentAxisCount");
const QString PointChangesKey = QStringLiteral("ZPAAutoScalingBehaviorWhenDataPointChanges");
const QString NewDataSetScalingKey = QStringLiteral("ZPAAutoScalingBehaviorWhenNewDataSetAdded");
const QString NewDataSetKey = QStringLiteral("ZPABehaviorWhenNewDataSetAdded");
// More dependent axes on one side than a pane can lay out come only from a damaged file.
constexpr int MaximumLoadedAxesPerSide = 16;

// Covers the type codes 1014 to 1017, both ends included. Load uses it to decide whether the first
// render set is attached through SetPlotArea.
bool IsDataParameterType(const ZDataToken& token)
{
    const int type = token.GetDataSourceType();
    return type >= 1014 && type <= 1017;
}

// The saved count of one side's axes, held to what the pane's render sets can use.
int LoadedAxisCount(const QDomElement& element, const QString& key)
{
    int renderSets = 0;
    for (QDomElement child = element.firstChildElement(RenderSetElement); !child.isNull();
         child = child.nextSiblingElement(RenderSetElement))
        ++renderSets;
    // One axis is allowed even without render sets. A saved count of 5 gives 3 with 3 render sets
    // and 1 with none; a count of 20 with 40 render sets gives 16.
    const int cap = std::min(MaximumLoadedAxesPerSide, std::max(1, renderSets));
    const int count = XmlIntAttributeOr(element, key, 0);
    if (count < 0) {
        qWarning() << "ZPlotArea::Load :" << key << "of" << count << "read as 0";
        return 0;
    }
    if (count > cap) {
        qWarning() << "ZPlotArea::Load :" << key << "of" << count << "held to" << cap;
        return cap;
    }
    return count;
}
} // namespace

void ZPlotArea::Save(QDomNode& parent)
{
    QDomDocument document = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement element = document.createElement(PlotAreaElement);
    if (element.isNull()) {
        qWarning() << "ZPlotArea: no element to save into";
        return;
    }
    element.setAttribute(PointChangesKey, mAutoScalingBehaviorWhenDataPointChanges);
    element.setAttribute(NewDataSetScalingKey, mAutoScalingBehaviorWhenNewDataSetAdded);
    element.setAttribute(NewDataSetKey, mBehaviorWhenNewDataSetAdded);
    // The data area and the independent axis are handed the pane's own element, so the names they
    // write into it must differ from the keys used here.
    mDataArea.Save(element);
    if (mIndependentAxis)
        mIndependentAxis->Save(element);
    element.setAttribute(LeftCountKey, mLeftAxes.size());
    element.setAttribute(RightCountKey, mRightAxes.size());
    XmlWriteBoolAttribute(element, OriginLockedKey, mOriginLockedForMultiAxis);
    XmlWriteBoolAttribute(element, ScalesLockedKey, mScalesLockedForMultiAxis);
    element.setAttribute(CurveFitFormKey, 1);

    QDomElement selections = document.createElement(CurveFitSelectionsElement);
    XmlWriteBoolAttribute(selections, QStringLiteral("ZPACurveFitState"), mCurveFitSelections.mState);
    // mNames and mChecks run in parallel, so mChecks needs an entry for each name. Unticked
    // entries are not written at all.
    for (int index = 0; index < mCurveFitSelections.mNames.size(); ++index) {
        if (!mCurveFitSelections.mChecks[index])
            continue;
        QDomElement checked = document.createElement(CurveFitCheckedElement);
        // The type is stored instead of the menu position, so that a saved tick still finds its
        // fit after the menu order changes.
        checked.setAttribute(CurveFitTypeKey, CurveFitMenuIndexToType(index));
        selections.appendChild(checked);
    }
    element.appendChild(selections);

    SaveBasicProperties(element);
    // List order is part of the saved state: Load takes the elements in document order and puts
    // the first one into the render set the pane already has.
    for (ZRenderSet* renderSet : mRenderSets) {
        QDomElement renderSetElement = document.createElement(RenderSetElement);
        renderSet->Save(renderSetElement);
        element.appendChild(renderSetElement);
    }
    parent.appendChild(element);
}

void ZPlotArea::Load(const QDomNode& parent)
{
    const QDomElement element = parent.firstChildElement(PlotAreaElement);
    if (element.isNull())
        return;
    // Stored directly because SetAutoScalingBehaviorWhenDataPointChanges, called at the end, only
    // hands scroll modes to the axes and does not keep the value.
    mAutoScalingBehaviorWhenDataPointChanges = XmlIntAttributeOr(element, PointChangesKey, 0);
    mAutoScalingBehaviorWhenNewDataSetAdded = XmlIntAttributeOr(element, NewDataSetScalingKey, 0);
    SetBehaviorWhenNewDataSetAdded(XmlIntAttributeOr(element, NewDataSetKey, 0));

    if (element.hasAttribute(CurveFitFormKey)) {
        const QDomElement selections = element.firstChildElement(CurveFitSelectionsElement);
        XmlReadBoolAttribute(selections, QStringLiteral("ZPACurveFitState"), mCurveFitSelections.mState);
        for (QDomElement checked = selections.firstChildElement(CurveFitCheckedElement); !checked.isNull();
             checked = checked.nextSiblingElement(CurveFitCheckedElement)) {
            const int type = XmlIntAttributeOr(checked, CurveFitTypeKey, 0);
            // A type no entry carries selects nothing.
            const int entry = mOwner ? mOwner->CurveFitTypeToMenuIndex(type) : -1;
            // Without an owner the entry is -1, which must not reach mChecks as an index.
            if (entry >= 0)
                mCurveFitSelections.mChecks[entry] = true;
        }
    } else {
        // The older list maps a menu position to its tick. Ticked positions are converted by the
        // owner, unticked ones become -1 and are skipped. If that list cannot be read either, the
        // owner sets up the selections.
        CheckedNameList older;
        if (XmlReadCheckedNameList(element, CurveFitSelectionsElement, older)) {
            mCurveFitSelections.mState = older.mEnabled;
            for (auto tick = older.mChecked.cbegin(); tick != older.mChecked.cend(); ++tick) {
                const int entry
                    = tick.value() && mOwner ? mOwner->ConvertOldCurveFitMenuIndex(tick.key()) : -1;
                if (entry >= 0)
                    mCurveFitSelections.mChecks[entry] = true;
            }
        } else if (mOwner) {
            mOwner->InitCurveFitMenu(mCurveFitSelections);
        }
    }
    // Loading render sets may rebuild the menu; the loaded ticks win.
    const ZCheckListWithStateType loadedSelections = mCurveFitSelections;

    mDataArea.Load(element);
    mDataArea.ShowMajorDivisionsChanged();
    // The pane keeps its own copies of the grid line flags. They are taken after the data area has
    // loaded, and each is set before its change call so that the call sees the new value.
    mShowMajorGridLines = mDataArea.ShowMajorDivisions();
    ShowMajorGridLinesChanged();
    mShowMinorGridLines = mDataArea.ShowMinorDivisions();
    ShowMinorGridLinesChanged();
    if (mIndependentAxis) {
        mIndependentAxis->Load(element);
        // Runs recorded after the open are drawn over what the axis was saved with, not over the
        // measurement the pane was made with.
        mIndependentToken = mIndependentAxis->GetInputToken();
        // Derived from the token just taken over, so it has to follow that assignment or it would
        // name the previous source.
        mIndependentSourceName = ZRenderSet::GetDataSourceName(mIndependentToken);
    }

    // Each lock setter runs only when its attribute was read, so a file without the key leaves
    // that lock as it was.
    bool locked = false;
    if (XmlReadBoolAttribute(element, OriginLockedKey, locked))
        SetLockOrigin(locked);
    if (XmlReadBoolAttribute(element, ScalesLockedKey, locked))
        SetLockScales(locked);

    LoadBasicProperties(element);

    // The counts are targets to fill up to: with one left axis present and a count of 3, two are
    // inserted at the end.
    const int leftCount = LoadedAxisCount(element, LeftCountKey);
    const int rightCount = LoadedAxisCount(element, RightCountKey);
    while (mLeftAxes.size() < leftCount)
        InsertAxis(CreateLinearAxis(false), LeftAxis, mLeftAxes.size());
    while (mRightAxes.size() < rightCount)
        InsertAxis(CreateLinearAxis(false), RightAxis, mRightAxes.size());
    // With both counts 0 the left axis stays, so the pane is not left without a dependent axis.
    if (leftCount == 0 && mLeftAxes.size() == 1 && rightCount != 0) {
        // The constructor's axis has no place in a pane saved with right axes only.
        delete TakeAxis(LeftAxis, 0);
        // The primary axis may have been the one just deleted, and the scaling code reads through
        // that pointer.
        UpdatePrimaryDependentAxis();
    }

    int index = 0;
    // Holds the last token that was set. For render sets with tokens A, unset, B the owner is told
    // A, A, B.
    ZDataToken previous;
    for (QDomElement renderSetElement = element.firstChildElement(RenderSetElement);
         !renderSetElement.isNull();
         renderSetElement = renderSetElement.nextSiblingElement(RenderSetElement), ++index) {
        if (index == 0 && !mRenderSets.isEmpty()) {
            ZRenderSet* first = mRenderSets.first();
            first->Load(renderSetElement);
            // Parameters of a data source are not drawn over the pane's independent axis.
            if (!IsDataParameterType(first->GetIndependentToken())
                && !IsDataParameterType(first->GetTokenAt(0)))
                first->SetPlotArea(this);
        } else {
            ZRenderSet* renderSet = CreateRenderSet();
            renderSet->Load(renderSetElement);
            AddRenderSet(renderSet);
        }
        // Looking up by element position relies on the pane having started with at most one render
        // set.
        if (index < mRenderSets.size()) {
            const ZDataToken first = mRenderSets.at(index)->GetTokenAt(0);
            if (first != ZDataToken())
                previous = first;
            if (mOwner)
                mOwner->RenderSetInputLoaded(this, previous);
        }
    }
    mCurveFitSelections = loadedSelections;
    // Now that every axis is there, each takes the scroll mode of the saved behaviour.
    SetAutoScalingBehaviorWhenDataPointChanges(mAutoScalingBehaviorWhenDataPointChanges);
}
