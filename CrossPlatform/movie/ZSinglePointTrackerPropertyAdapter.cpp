/*
 * Presents one tracked object as editable properties, with two constructor flags choosing whether
 * the track rows, the vector rows or both get metadata. Reads and writes go straight to the
 * attached object; without one, reads give fallback values and writes do nothing. Choice
 * properties travel as lists whose position stands for the object's value: directly for the
 * three-way choices, and counted from the lowest power for the zooms. SetTrackedObject attaches
 * the menu and deletion handlers, and Unsubscribe must take them off before the object pointer is
 * replaced or cleared.
 */
#include "CrossPlatform/movie/ZSinglePointTrackerPropertyAdapter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QGraphicsItem>
#include <QUuid>

namespace {
// Given as the name while no object is attached.
const QString UnboundName = QStringLiteral("*** Bad value ***");
// In these four arrays the position is the value stored in the object, so reordering the ids would
// change what a choice means.
const int LineTexts[3] = { 18194, 18195, 18196 };
const int MarkerSizeTexts[3] = { 12631, 12632, 12633 };
const int MarkerShapeTexts[3] = { 12624, 12625, 12626 };
const int VectorModeTexts[3] = { 12925, 12926, 12927 };
// Both zoom texts have a place for the factor, which FormatZoomPower fills in.
const int ZoomUpText = 12975;
const int ZoomDownText = 12976;
// The track and vector category texts take the object's name; the unbound one stands in for both
// while there is no object.
const int TrackCategoryText = 12913;
const int VectorCategoryText = 12914;
const int UnboundCategoryText = 12312;
const int VelocityCategoryText = 12638;
const int AccelCategoryText = 12650;

QString TrackerText(int id)
{
    return ZResourceManager::GetString(id);
}

// Three choices for the values 0 to 2, at the value's place (-1 for another value).
ZListType ThreeChoices(const int (&texts)[3], int value)
{
    ZListType list;
    for (int id : texts)
        list.Append(TrackerText(id));
    list.SetIndex(value >= 0 && value <= 2 ? value : -1);
    return list;
}

// The index is written even when the result is false, and may then be -1, so a caller must test
// the result before using it.
bool ChoiceIndex(const ZListType& list, int& index)
{
    index = list.GetIndex();
    return index >= 0 && index <= 2;
}

// One entry for each power in the range, so the position is the power minus the minimum. With a
// range of -2 to 3 there are six entries, and power 1 selects index 3. A minimum above the maximum
// gives an empty list with nothing selected.
ZListType ZoomList(int minimum, int maximum, int power)
{
    ZListType list;
    for (int p = minimum; p <= maximum; ++p)
        list.Append(ZSinglePointTrackerPropertyAdapter::FormatZoomPower(p));
    list.SetIndex(power >= minimum && power <= maximum ? power - minimum : -1);
    return list;
}

// One property's presentation, with texts held as resource ids. An id of 0 means there is none,
// and GetMetaData then skips that call.
struct TrackerRow
{
    const char* name;
    // Appended below the group's category; 0 leaves the property directly under the group.
    int subCategory;
    int display;
    int whatsThis;
    int toolTip;
    int facing;
};

const TrackerRow TrackRows[] = {
    { "Name", 0, 12506, 12507, 12315, 1 },
    { "Visible", 0, 12316, 12317, 12318, 5 },
    { "Color", 0, 12319, 12320, 12321, 1 },
    { "MarkerSize", 0, 12322, 12323, 12324, 1 },
    { "Opacity", 0, 12325, 12326, 12327, 1 },
    { "ApplyOpacity", 0, 12668, 12669, 0, 1 },
    { "MarkerShape", 0, 12328, 12329, 12330, 1 },
};

// Velocity and acceleration rows share their display texts, for instance 12915 and 12930, so the
// sub-category is what tells them apart on screen. VectorsSkipFrames and Properties belong to
// neither and have none.
const TrackerRow VectorRows[] = {
    { "ShowVelocityVectors", VelocityCategoryText, 12915, 12333, 12334, 1 },
    { "VectorsSkipFrames", 0, 12931, 12932, 12931, 1 },
    { "ShowVelocityVectorsResultant", VelocityCategoryText, 12922, 12923, 12922, 1 },
    { "ShowVelocityVectorsX", VelocityCategoryText, 12916, 12917, 12916, 1 },
    { "ShowVelocityVectorsY", VelocityCategoryText, 12919, 12920, 12919, 1 },
    { "ShowAccelVectors", AccelCategoryText, 12915, 12349, 12350, 1 },
    { "ShowAccelVectorsResultant", AccelCategoryText, 12922, 12924, 12922, 1 },
    { "ShowAccelVectorsX", AccelCategoryText, 12916, 12917, 12916, 1 },
    { "ShowAccelVectorsY", AccelCategoryText, 12919, 12921, 12919, 1 },
    { "VelocityVectorsColor", VelocityCategoryText, 12928, 12336, 12337, 1 },
    { "AccelVectorsColor", AccelCategoryText, 12928, 12352, 12353, 1 },
    { "VelocityVectorsZoom", VelocityCategoryText, 12930, 12339, 12340, 1 },
    { "VelocityVectorsLineWidth", VelocityCategoryText, 12929, 12644, 12643, 1 },
    { "AccelVectorsZoom", AccelCategoryText, 12930, 12355, 12356, 1 },
    { "AccelVectorsLineWidth", AccelCategoryText, 12929, 12656, 12655, 1 },
    { "Properties", 0, 12309, 12310, 12311, 4 },
};

// A track coloured by a gradient takes its colours from a data source, not from its colour.
bool TakesColorFromData(IOverlayTrackedObject* object)
{
    // Any mode other than 0 counts as coloured from data.
    return object->GetColorMode() != 0;
}

// The table's length is deduced from the argument, so rows can be added without keeping a count.
// The match is exact and case-sensitive; null means the table has no such property.
template <int N> const TrackerRow* FindRow(const TrackerRow (&rows)[N], const QString& name)
{
    for (const TrackerRow& row : rows) {
        if (name == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}
} // namespace

// The flags are set once here and read by GetMetaData; they do not restrict the getters and
// setters.
ZSinglePointTrackerPropertyAdapter::ZSinglePointTrackerPropertyAdapter(bool trackGroup, bool vectorGroup)
    : mTrackGroup(trackGroup)
    , mVectorGroup(vectorGroup)
{
    connect(this, &ZSinglePointTrackerPropertyAdapter::signalProperties, this,
        &ZSinglePointTrackerPropertyAdapter::slotProperties, Qt::UniqueConnection);
}

ZSinglePointTrackerPropertyAdapter::~ZSinglePointTrackerPropertyAdapter()
{
    // Stops a surviving object from calling a destroyed adapter. The object itself is not deleted.
    Unsubscribe();
}

// Null detaches. Passing the object that is already attached changes nothing, which keeps its
// handlers from being added twice.
void ZSinglePointTrackerPropertyAdapter::SetTrackedObject(IOverlayTrackedObject* object)
{
    if (object == mObject)
        return;
    // Works through the old mObject, so it has to run before the assignment.
    Unsubscribe();
    mObject = object;
    if (!mObject)
        return;
    mObject->ContextMenuRequested.AddHandler(
        ZTwoArgDelegate(this, &ZSinglePointTrackerPropertyAdapter::OnContextMenuRequested));
    mObject->ObjectDeleted.AddHandler(
        ZOneArgDelegate(this, &ZSinglePointTrackerPropertyAdapter::OnObjectDestroyed));
}

// Turns a power of two into a readable factor: 3 gives the up text with 8, 0 the up text with 1,
// and -2 the down text with 4.
QString ZSinglePointTrackerPropertyAdapter::FormatZoomPower(int power)
{
    if (power >= 0)
        return TrackerText(ZoomUpText)
            .arg(ZNumberFormatter::IntegerToString(1 << qMin(power, 30), false, false));
    QString text = TrackerText(ZoomDownText);
    // Runs before arg, so this step works on the template and does not see the factor, which
    // IntegerToString formats by itself.
    if (!ZLocaleSettings::UsesWesternDigits())
        ZLocaleSettings::LocalizeNumberText(text, QStringLiteral("1"), false);
    return text.arg(ZNumberFormatter::IntegerToString(1 << qMin(-power, 30), false, false));
}

QString ZSinglePointTrackerPropertyAdapter::GetName()
{
    return mObject ? mObject->GetName() : UnboundName;
}

void ZSinglePointTrackerPropertyAdapter::SetName(const QString& name)
{
    // Blanks around the name are dropped, so "  Ball " is stored as "Ball". A name of blanks alone
    // reaches the object as an empty string.
    if (mObject)
        mObject->SetName(name.trimmed());
}

bool ZSinglePointTrackerPropertyAdapter::IsVisible()
{
    return mObject ? mObject->IsVisible() : false;
}

void ZSinglePointTrackerPropertyAdapter::SetVisible(bool visible)
{
    if (mObject)
        mObject->SetVisible(visible);
}

ZListType ZSinglePointTrackerPropertyAdapter::GetMarkerSize()
{
    // Without an object the three texts are still listed, but none is selected. The other
    // three-way getters below work the same way.
    return ThreeChoices(MarkerSizeTexts, mObject ? mObject->GetMarkerSize() : -1);
}

void ZSinglePointTrackerPropertyAdapter::SetMarkerSize(ZListType size)
{
    int index = 0;
    // The starting 0 is never written on its own account: the setter runs only after ChoiceIndex
    // has accepted the list's index.
    if (mObject && ChoiceIndex(size, index))
        mObject->SetMarkerSize(index);
}

ZListType ZSinglePointTrackerPropertyAdapter::GetMarkerShape()
{
    return ThreeChoices(MarkerShapeTexts, mObject ? mObject->GetMarkerShape() : -1);
}

void ZSinglePointTrackerPropertyAdapter::SetMarkerShape(ZListType shape)
{
    int index = 0;
    if (mObject && ChoiceIndex(shape, index))
        mObject->SetMarkerShape(index);
}

QColor ZSinglePointTrackerPropertyAdapter::GetColor()
{
    return mObject ? mObject->GetColor() : QColor();
}

void ZSinglePointTrackerPropertyAdapter::SetColor(const QColor& color)
{
    if (mObject)
        mObject->SetColor(color);
}

// Without an object the mode is 0, the one in which a track uses its own colour.
int ZSinglePointTrackerPropertyAdapter::GetColorMode()
{
    return mObject ? mObject->GetColorMode() : 0;
}

void ZSinglePointTrackerPropertyAdapter::SetColorMode(int mode)
{
    if (!mObject)
        return;
    // Must come before the signal, because GetMetaData asks the object for its mode to decide
    // whether the colour row shows.
    mObject->SetColorMode(mode);
    // The colour row shows only while the track takes its own colour: open surfaces read it again.
    emit UpdateProperties(true);
}

ZListType ZSinglePointTrackerPropertyAdapter::GetLineThickness()
{
    return ThreeChoices(LineTexts, mObject ? mObject->GetLineThickness() : -1);
}

// The write counterpart of GetLineThickness, in spite of its bare name. An index outside 0 to 2 is
// ignored.
void ZSinglePointTrackerPropertyAdapter::LineThickness(ZListType thickness)
{
    int index = 0;
    if (mObject && ChoiceIndex(thickness, index))
        mObject->SetLineThickness(index);
}

bool ZSinglePointTrackerPropertyAdapter::GetApplyOpacity()
{
    return mObject ? mObject->GetApplyOpacity() : false;
}

void ZSinglePointTrackerPropertyAdapter::SetApplyOpacity(bool apply)
{
    if (mObject)
        mObject->SetApplyOpacity(apply);
}

ZListType ZSinglePointTrackerPropertyAdapter::GetShowVelocityVectors()
{
    // A choice of three modes and not a switch; the resultant, X and Y properties are the
    // switches.
    return ThreeChoices(VectorModeTexts, mObject ? mObject->GetShowVelocityVectors() : -1);
}

void ZSinglePointTrackerPropertyAdapter::SetShowVelocityVectors(ZListType mode)
{
    int index = 0;
    if (mObject && ChoiceIndex(mode, index))
        mObject->SetShowVelocityVectors(index);
}

int ZSinglePointTrackerPropertyAdapter::GetVectorsSkipFrames()
{
    // 0 without an object, the lower end of the range given in GetMetaData.
    return mObject ? mObject->GetVectorsSkipFrames() : 0;
}

void ZSinglePointTrackerPropertyAdapter::SetVectorsSkipFrames(int frames)
{
    if (mObject)
        mObject->SetVectorsSkipFrames(frames);
}

bool ZSinglePointTrackerPropertyAdapter::GetShowVelocityVectorsResultant()
{
    return mObject ? mObject->GetShowVelocityVectorsResultant() : false;
}

void ZSinglePointTrackerPropertyAdapter::SetShowVelocityVectorsResultant(bool show)
{
    if (!mObject)
        return;
    mObject->SetShowVelocityVectorsResultant(show);
    // Sent after the write, so a surface that reads back gets the new state, and sent even if the
    // value did not change. The other component switches do the same; the mode, colour, zoom and
    // width setters send nothing.
    emit UpdateProperties(true);
}

bool ZSinglePointTrackerPropertyAdapter::GetShowVelocityVectorsX()
{
    return mObject ? mObject->GetShowVelocityVectorsX() : false;
}

void ZSinglePointTrackerPropertyAdapter::SetShowVelocityVectorsX(bool show)
{
    if (!mObject)
        return;
    mObject->SetShowVelocityVectorsX(show);
    emit UpdateProperties(true);
}

bool ZSinglePointTrackerPropertyAdapter::GetShowVelocityVectorsY()
{
    return mObject ? mObject->GetShowVelocityVectorsY() : false;
}

void ZSinglePointTrackerPropertyAdapter::SetShowVelocityVectorsY(bool show)
{
    if (!mObject)
        return;
    mObject->SetShowVelocityVectorsY(show);
    emit UpdateProperties(true);
}

ZListType ZSinglePointTrackerPropertyAdapter::GetShowAccelVectors()
{
    // Uses the same mode texts as velocity, so a position means the same mode in both lists.
    return ThreeChoices(VectorModeTexts, mObject ? mObject->GetShowAccelVectors() : -1);
}

void ZSinglePointTrackerPropertyAdapter::SetShowAccelVectors(ZListType mode)
{
    int index = 0;
    if (mObject && ChoiceIndex(mode, index))
        mObject->SetShowAccelVectors(index);
}

bool ZSinglePointTrackerPropertyAdapter::GetShowAccelVectorsResultant()
{
    return mObject ? mObject->GetShowAccelVectorsResultant() : false;
}

void ZSinglePointTrackerPropertyAdapter::SetShowAccelVectorsResultant(bool show)
{
    if (!mObject)
        return;
    // Without an object the early return means no signal is sent either.
    mObject->SetShowAccelVectorsResultant(show);
    emit UpdateProperties(true);
}

bool ZSinglePointTrackerPropertyAdapter::GetShowAccelVectorsX()
{
    return mObject ? mObject->GetShowAccelVectorsX() : false;
}

void ZSinglePointTrackerPropertyAdapter::SetShowAccelVectorsX(bool show)
{
    if (!mObject)
        return;
    mObject->SetShowAccelVectorsX(show);
    emit UpdateProperties(true);
}

bool ZSinglePointTrackerPropertyAdapter::GetShowAccelVectorsY()
{
    return mObject ? mObject->GetShowAccelVectorsY() : false;
}

void ZSinglePointTrackerPropertyAdapter::SetShowAccelVectorsY(bool show)
{
    if (!mObject)
        return;
    mObject->SetShowAccelVectorsY(show);
    emit UpdateProperties(true);
}

QColor ZSinglePointTrackerPropertyAdapter::GetAccelVectorsColor()
{
    return mObject ? mObject->GetAccelVectorsColor() : QColor();
}

void ZSinglePointTrackerPropertyAdapter::SetAccelVectorsColor(const QColor& color)
{
    if (mObject)
        mObject->SetAccelVectorsColor(color);
}

QColor ZSinglePointTrackerPropertyAdapter::GetVelocityVectorsColor()
{
    return mObject ? mObject->GetVelocityVectorsColor() : QColor();
}

void ZSinglePointTrackerPropertyAdapter::SetVelocityVectorsColor(const QColor& color)
{
    if (mObject)
        mObject->SetVelocityVectorsColor(color);
}

ZListType ZSinglePointTrackerPropertyAdapter::GetVelocityVectorsZoom()
{
    // The range comes from the object, so without one there are no powers to list and the result
    // is an empty list.
    if (!mObject)
        return ZListType();
    // Together 0 and -1 describe an empty range, so no entries appear if the call below leaves
    // them unchanged.
    int minimum = 0;
    int maximum = -1;
    mObject->GetVelocityVectorsZoomRange(minimum, maximum);
    return ZoomList(minimum, maximum, mObject->GetVelocityVectorsZoom());
}

// Turns a list position back into a power, the reverse of ZoomList. With a range of -3 to 4, index
// 5 stores power 2, and any index outside 0 to 7 is ignored.
void ZSinglePointTrackerPropertyAdapter::SetVelocityVectorsZoom(ZListType zoom)
{
    if (!mObject)
        return;
    int minimum = 0;
    int maximum = -1;
    // The range is asked for again and not taken from the list. It has to be the one the list was
    // built with, or the same position would stand for another power.
    mObject->GetVelocityVectorsZoomRange(minimum, maximum);
    const int index = zoom.GetIndex();
    if (index >= 0 && index <= maximum - minimum)
        mObject->SetVelocityVectorsZoom(minimum + index);
}

ZListType ZSinglePointTrackerPropertyAdapter::GetAccelVectorsZoom()
{
    if (!mObject)
        return ZListType();
    int minimum = 0;
    int maximum = -1;
    // Acceleration has a range of its own, so its positions cannot be exchanged with those of the
    // velocity list.
    mObject->GetAccelVectorsZoomRange(minimum, maximum);
    return ZoomList(minimum, maximum, mObject->GetAccelVectorsZoom());
}

void ZSinglePointTrackerPropertyAdapter::SetAccelVectorsZoom(ZListType zoom)
{
    if (!mObject)
        return;
    int minimum = 0;
    int maximum = -1;
    mObject->GetAccelVectorsZoomRange(minimum, maximum);
    const int index = zoom.GetIndex();
    // The difference is the last valid position; for an empty range it is -1 and no index passes.
    if (index >= 0 && index <= maximum - minimum)
        mObject->SetAccelVectorsZoom(minimum + index);
}

ZListType ZSinglePointTrackerPropertyAdapter::GetVelocityVectorsLineWidth()
{
    // Shares the line texts with GetLineThickness, as the acceleration width does.
    return ThreeChoices(LineTexts, mObject ? mObject->GetVelocityVectorsLineWidth() : -1);
}

void ZSinglePointTrackerPropertyAdapter::SetVelocityVectorsLineWidth(ZListType width)
{
    int index = 0;
    if (mObject && ChoiceIndex(width, index))
        mObject->SetVelocityVectorsLineWidth(index);
}

ZListType ZSinglePointTrackerPropertyAdapter::GetAccelVectorsLineWidth()
{
    return ThreeChoices(LineTexts, mObject ? mObject->GetAccelVectorsLineWidth() : -1);
}

void ZSinglePointTrackerPropertyAdapter::SetAccelVectorsLineWidth(ZListType width)
{
    int index = 0;
    if (mObject && ChoiceIndex(width, index))
        mObject->SetAccelVectorsLineWidth(index);
}

ZIntRangeSliderType ZSinglePointTrackerPropertyAdapter::GetOpacity()
{
    // Without an object the slider shows 255, the top of its range.
    return ZIntRangeSliderType(0, 255, mObject ? mObject->GetOpacity() : 255);
}

void ZSinglePointTrackerPropertyAdapter::SetOpacity(ZIntRangeSliderType opacity)
{
    if (mObject)
        mObject->SetOpacity(opacity.mValue);
}

void ZSinglePointTrackerPropertyAdapter::slotProperties()
{
    // Without a workspace there is nothing to show the dialog, so the command does nothing.
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!mObject || !workspace)
        return;
    QGraphicsItem* item = mObject->GetGraphicsItem();
    IVideoOverlay* overlay = mObject->GetVideoOverlay();
    if (!item || !overlay)
        return;
    // The overlay's rectangle is in the overlay's item; the workspace takes the object item's.
    QRectF rectangle = overlay->GetBoundingRect();
    // Mapping allows for the object item's own position, scale and rotation. Without an overlay
    // item the rectangle goes on as it is.
    if (QGraphicsItem* overlayItem = overlay->GetGraphicsItem())
        rectangle = item->mapRectFromItem(overlayItem, rectangle);
    workspace->ShowItemPropertyDialog(
        item, { qMakePair(static_cast<QObject*>(this), 1) }, rectangle, QUuid());
}

QString ZSinglePointTrackerPropertyAdapter::GetMetaData(QString propertyName)
{
    ZPropertyMetaData data(propertyName);
    // Writes one group's share of the metadata. It captures by reference, which is fine as it is
    // called only within this method.
    const auto fill = [&](bool group, int categoryText, const TrackerRow* row) {
        // A group that is switched off adds nothing, even for a property its table knows.
        if (!group)
            return;
        // The name is plain text from the experiment; arg does not read markup.
        data.SetCategory(
            mObject ? TrackerText(categoryText).arg(mObject->GetName()) : TrackerText(UnboundCategoryText));
        // The category is already set at this point, so a property without a row still carries it,
        // but gets no texts, facing or enabled mark.
        if (!row)
            return;
        // Has to follow SetCategory, since it extends the category set there. ShowAccelVectors
        // thus lands in the acceleration part of the object's vector category.
        if (row->subCategory)
            data.AppendCategory(TrackerText(row->subCategory));
        if (row->display)
            data.SetDisplayName(TrackerText(row->display));
        if (row->whatsThis)
            data.SetWhatsThis(TrackerText(row->whatsThis));
        if (row->toolTip)
            data.SetToolTip(TrackerText(row->toolTip));
        data.SetEnabled(true);
        data.SetFacing(row->facing);
    };
    fill(mTrackGroup, TrackCategoryText, FindRow(TrackRows, propertyName));
    // The colour row is hidden while a data source decides the colour. It stays visible without an
    // object, and the null test must come first because TakesColorFromData dereferences its
    // argument.
    if (mTrackGroup && propertyName == QLatin1String("Color"))
        data.SetVisible(!mObject || !TakesColorFromData(mObject));
    fill(mVectorGroup, VectorCategoryText, FindRow(VectorRows, propertyName));
    // Limits the editor to 0 to 100; SetVectorsSkipFrames itself passes on whatever it is given.
    if (mVectorGroup && propertyName == QLatin1String("VectorsSkipFrames"))
        data.SetIntRange(0, 100, 1);
    if (mVectorGroup && propertyName == QLatin1String("Properties"))
        data.SetMenuSeparatorBefore(true);
    return data.ToXml();
}

void ZSinglePointTrackerPropertyAdapter::OnContextMenuRequested(
    IOverlayObject*, const ContextMenuRequestEventArgs&)
{
    // The arguments are not used, so the workspace shows its own property menu even if the event
    // brings one. Without a workspace the request is dropped.
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->ShowPropertyContextMenu({ this });
}

void ZSinglePointTrackerPropertyAdapter::OnObjectDestroyed(IOverlayObject*)
{
    // Needs the pointer to reach the object's events, so it comes before the pointer is cleared.
    // After that the getters return their fallback values.
    Unsubscribe();
    mObject = nullptr;
}

// Does nothing without an object. It leaves mObject set, so the caller must replace or clear the
// pointer, or be the destructor. The two delegates have to name the same methods as in
// SetTrackedObject.
void ZSinglePointTrackerPropertyAdapter::Unsubscribe()
{
    if (!mObject)
        return;
    mObject->ContextMenuRequested.RemoveHandler(
        ZTwoArgDelegate(this, &ZSinglePointTrackerPropertyAdapter::OnContextMenuRequested));
    mObject->ObjectDeleted.RemoveHandler(
        ZOneArgDelegate(this, &ZSinglePointTrackerPropertyAdapter::OnObjectDestroyed));
}
