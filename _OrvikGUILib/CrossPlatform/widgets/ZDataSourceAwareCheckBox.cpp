/*
 * Ties a check box to a data source by EUID and not by pointer: each use looks the source up in
 * the repository again. Constructors given an EUID subscribe to the source's name and visibility
 * events, the handlers copy the new values into the box, and the destructor unsubscribes. When the
 * lookup fails, these steps are skipped and the box keeps what it shows.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSourceAwareCheckBox.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"

using CheckBox = ZDataSourceAwareCheckBox;

ZDataSourceAwareCheckBox::ZDataSourceAwareCheckBox(const QString& text, bool checked, QWidget* parent)
    : QCheckBox(text, parent)
{
    setChecked(checked);
}

ZDataSourceAwareCheckBox::ZDataSourceAwareCheckBox(
    const QUuid& euid, const QString& text, bool checked, QWidget* parent)
    : QCheckBox(text, parent)
    , mEUID(euid)
{
    Subscribe(FindSource(), true);
    // The caller's mark stands, even if it differs from the source's visibility, until the next
    // visibility event.
    setChecked(checked);
}

ZDataSourceAwareCheckBox::ZDataSourceAwareCheckBox(const QUuid& euid, QWidget* parent)
    : QCheckBox(parent)
    , mEUID(euid)
{
    ZData::IDataSource* source = FindSource();
    if (!source)
        return;
    Subscribe(source, true);
    setText(source->GetLongName());
    setChecked(source->IsVisible());
}

// A source the repository no longer returns is let go of by the event framework when either side goes.
ZDataSourceAwareCheckBox::~ZDataSourceAwareCheckBox()
{
    Subscribe(FindSource(), false);
}

bool ZDataSourceAwareCheckBox::SetNameKind(int kind)
{
    if (kind == mNameKind)
        return false;
    if (ZData::IDataSource* source = FindSource())
        setText(NameOfKind(*source, kind));
    // Stored even when no source was found, because OnNameChanged compares later renames with it.
    mNameKind = kind;
    return true;
}

QString ZDataSourceAwareCheckBox::NameOfKind(const ZData::IDataSource& source, int kind)
{
    switch (kind) {
    case ShortName:
        return source.GetShortName();
    case LongName:
        return source.GetLongName();
    case SymbolName:
        return source.GetDisplaySymbolName();
    case MeasurementName:
        return source.GetMeasurementName();
    default:
        return source.GetGenericTypeName();
    }
}

ZData::IDataSource* ZDataSourceAwareCheckBox::FindSource() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return mEUID.isNull() || !repository ? nullptr : repository->GetDataSource(mEUID);
}

void ZDataSourceAwareCheckBox::Subscribe(ZData::IDataSource* source, bool subscribe)
{
    if (!source)
        return;
    // Both branches build their delegates from the same object and methods, so removal names
    // exactly the handlers that were added.
    const ZTwoArgDelegate named(this, &CheckBox::OnNameChanged);
    const ZTwoArgDelegate shown(this, &CheckBox::OnVisibilityChanged);
    if (subscribe) {
        source->NameChanged.AddHandler(named);
        source->VisibilityChanged.AddHandler(shown);
    } else {
        source->NameChanged.RemoveHandler(named);
        source->VisibilityChanged.RemoveHandler(shown);
    }
}

void ZDataSourceAwareCheckBox::OnNameChanged(ZData::IDataSource&, ZData::ZNameChangedEventArgs& args)
{
    // A source has several names; a rename of one that is not shown must not replace the text.
    if (args.mNameKind == mNameKind)
        setText(args.mNewName);
}

void ZDataSourceAwareCheckBox::OnVisibilityChanged(
    ZData::IDataSource&, ZData::ZVisibilityChangedEventArgs& args)
{
    // A change of mark made here emits toggled but not clicked, so owners who want only the user's
    // actions should listen to clicked.
    setChecked(args.mNewVisible);
}
