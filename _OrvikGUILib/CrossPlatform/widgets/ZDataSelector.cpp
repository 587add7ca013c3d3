/*
 * Sets up a button that shows the measurement, the unit or the data set of one bundle input, and
 * builds its text. The part setters choose what the button stands for, SetDataBundle supplies the
 * input, and the display setters rebuild the label through GetSourceText and BuildLabel. Changes
 * of part, orientation or line mode all end in SetLayout, which also adjusts the in-place editor
 * once GetEditor has made it. The selector owns its bundle and gives it to the repository for
 * deletion when another replaces it or the selector goes. The input lookups return null without a
 * bundle, and the code that uses them allows for that.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorLabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QSignalMapper>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>

namespace {
// What may be typed into measurement names and units, and into data-set names.
const QString MeasurementCharacters = QStringLiteral("[^\\[\\]]");
// Matches one character: "a" fits, while a bracket, a parenthesis or a comma does not.
const QString DataSetCharacters = QStringLiteral("[^\\[\\]\\)\\(,]");

constexpr int32_t SummarySourceKind = 11;
constexpr int32_t IndexMeasurementsKind = 14;
constexpr int32_t Type1008SourcesKind = 16;
} // namespace

ZDataSelector::ZDataSelector(QWidget* parent, int menuFlags)
    : QAbstractButton(parent)
{
    // Signals such as NamingConventionChanged pass the selector itself, and a queued connection
    // can carry that pointer only when its type is registered.
    qRegisterMetaType<ZDataSelector*>("ZDataSelector*");
    // Filled again by the first selector made after the program's language has changed.
    static QString filledIn = ZLocaleSettings::GetLanguageAbbreviation();
    if (filledIn != ZLocaleSettings::GetLanguageAbbreviation()) {
        filledIn = ZLocaleSettings::GetLanguageAbbreviation();
        DisplayTexts::DataSelectorTexts[DisplayTexts::SelectorFirstText].clear();
    }
    DisplayTexts::FillDataSelectorTextsIfEmpty(&ZResourceManager::GetString);
    setObjectName(QStringLiteral("ZDataSelector"));
    setAttribute(Qt::WA_MouseTracking);
    setAcceptDrops(true);

    // The in-place editor is made when an edit first needs it: most selectors are never edited.
    mEditorCharacters = MeasurementCharacters;

    // Made first, so that the selector's own slots apply an edit before any owner hears of it.
    connect(this, &ZDataSelector::DataSetNameChanged, this, &ZDataSelector::SlotDataSetNameChanged);
    connect(this, &ZDataSelector::DataMeasurementNameChanged, this,
        &ZDataSelector::SlotDataMeasurementNameChanged);
    connect(this, &ZDataSelector::DataMeasurementUnitNameChanged, this,
        &ZDataSelector::SlotDataMeasurementUnitNameChanged);

    mSignalMapper = new QSignalMapper(this);
    // Made without a parent, so the destructor has to delete it.
    mMenu = new QMenu;
    mMenu->setObjectName(QStringLiteral("ZDataSelectorMenu"));
    // A top-level window of its own even when the selector sits in a graphics scene.
    mMenu->setWindowFlags(mMenu->windowFlags() | Qt::BypassGraphicsProxyWidget);

    setCheckable(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    mAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    mTextFlags = Qt::TextSingleLine;
    // No editor exists yet, so this settles only the button's text, alignment and object name.
    SetLayout(Qt::Horizontal, false);

    ZDataRepository::BuildDefaultSummaryDefinition(&mSummaryDefinition);
    // The flags are bits and add up: with both set, the summary gets a branch of kind 14 and one
    // of kind 16, each with a child of kind 11.
    if (menuFlags & IndexMeasurements)
        mSummaryDefinition.Create(IndexMeasurementsKind)->Create(SummarySourceKind);
    if (menuFlags & Type1008Sources)
        mSummaryDefinition.Create(Type1008SourcesKind)->Create(SummarySourceKind);
}

ZDataSelector::~ZDataSelector()
{
    // Deleted here and not left to Qt's child cleanup, which runs after this class's members are
    // gone: the editor has the selector as its event filter.
    delete mEditor;
    mEditor = nullptr;
    delete mSignalMapper;
    mSignalMapper = nullptr;
    delete mMenu;
    mMenu = nullptr;
    // Comes before the bundle is given up, while the pointer to it is still good.
    DisconnectFromBundle();
    if (mBundle) {
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->DeleteBundle(mBundle);
        mBundle = nullptr;
    }
}

// Measurement and unit may be selectable together, but the data set excludes both, so turning
// either on turns the data-set part off. Turning a part off brings no other part back and leaves
// the shown units as they are.
void ZDataSelector::SetMeasurementSelectable(bool selectable)
{
    mMeasurementPart = selectable;
    if (selectable) {
        mDataSetPart = false;
        mShowUnits = true;
        SetEditorCharacters(MeasurementCharacters);
    }
    SetLayout(mOrientation, mMultiLine);
}

void ZDataSelector::SetUnitSelectable(bool selectable)
{
    mUnitPart = selectable;
    if (selectable) {
        mDataSetPart = false;
        mShowUnits = true;
    }
    SetLayout(mOrientation, mMultiLine);
}

void ZDataSelector::SetDataSetSelectable(bool selectable)
{
    mDataSetPart = selectable;
    if (selectable) {
        mMeasurementPart = false;
        mUnitPart = false;
        // A selector for data sets has to show one, so name and symbol come on even if they were
        // hidden before.
        mShowDataSetName = true;
        mShowDataSetSymbol = true;
        SetEditorCharacters(DataSetCharacters);
    }
    SetLayout(mOrientation, mMultiLine);
}

void ZDataSelector::SetNameEditMode(bool editable)
{
    mNameEditMode = editable;
    // Only a selectable measurement can have its name edited. Leaving the edit mode keeps the
    // measurement selectable.
    if (editable)
        SetMeasurementSelectable(true);
}

void ZDataSelector::SetEditPart(int part)
{
    // Takes exactly one part, or NoPart to clear it; a combination of parts is refused and the
    // former value stays.
    if (part != NoPart && part != UnitPart && part != MeasurementPart && part != DataSetPart) {
        qWarning() << "ZDataSelector::SetEditPart: no part" << part;
        return;
    }
    mHotPart = part;
}

void ZDataSelector::SetEditorFollowsText(bool follows)
{
    mEditorFollowsText = follows;
    // Runs the layout again with unchanged values, because the flag decides how ApplyEditorLayout
    // sizes the editor.
    SetLayout(mOrientation, mMultiLine);
}

void ZDataSelector::SetLayout(int orientation, bool multiLine)
{
    // Only the vertical layout is turned; any other value (the pages pass 0) is the plain one.
    mOrientation = orientation == Qt::Vertical ? Qt::Vertical : Qt::Horizontal;
    mMultiLine = multiLine;
    const bool horizontal = mOrientation == Qt::Horizontal;
    if (horizontal && multiLine) {
        mAlignment = Qt::AlignHCenter;
        mTextFlags = Qt::TextWordWrap;
    } else {
        mAlignment = Qt::AlignLeft;
        mTextFlags = Qt::TextSingleLine;
        // Only the horizontal layout can wrap. SetLayout(Qt::Vertical, true) ends as a single
        // line, and later calls that pass mMultiLine on then agree with what is shown.
        mMultiLine = false;
    }
    if (!mEditor) {
        SetDisplayText(text());
    } else {
        QTextDocument* document = mEditor->document();
        const bool undo = document->isUndoRedoEnabled();
        // Otherwise the format changes would enter the undo history, and an undo while editing
        // would take back the layout instead of typed text. Turning undo off also empties that
        // history.
        document->setUndoRedoEnabled(false);
        SetDisplayText(text());
        ApplyEditorLayout();
        document->setUndoRedoEnabled(undo);
    }
    // The name depends on the orientation, so a search by object name has to allow for both.
    setObjectName(horizontal ? QStringLiteral("ZDataSelector") : QStringLiteral("ZDataSelectorVertical"));
}

// Makes the editor on the first call and returns the same one afterwards. Code that only adjusts
// an existing editor tests mEditor instead, so as not to create one.
ZTextEdit* ZDataSelector::GetEditor()
{
    if (mEditor)
        return mEditor;
    mEditor = new ZTextEdit(this, true);
    mEditor->hide();
    mEditor->setAcceptRichText(false);
    mEditor->mKeySignals = true;
    // Blocked from the start, so the setup below emits nothing to the outside.
    mEditor->blockSignals(true);
    mEditor->SetAutoWidth(true);
    mEditor->setFrameShape(QFrame::Box);
    mEditor->setFrameShadow(QFrame::Plain);
    mEditor->installEventFilter(this);
    // Uses the pattern stored last, which may have been set long before there was an editor.
    mEditor->SetValidator(new QRegularExpressionValidator(QRegularExpression(mEditorCharacters)));
    QTextDocument* document = mEditor->document();
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    // Catches up with the orientation and line mode chosen while there was no editor.
    ApplyEditorLayout();
    document->setUndoRedoEnabled(undo);
    return mEditor;
}

void ZDataSelector::SetEditorCharacters(const QString& pattern)
{
    mEditorCharacters = pattern;
    if (mEditor)
        mEditor->SetValidatorExpression(QRegularExpression(pattern));
}

// Needs an existing editor. Callers switch the document's undo off around it.
void ZDataSelector::ApplyEditorLayout()
{
    QTextDocument* document = mEditor->document();
    const bool horizontal = mOrientation == Qt::Horizontal;
    QTextFrame* root = document->rootFrame();
    QTextFrameFormat frame = root->frameFormat();
    frame.setBorder(0);
    frame.setPadding(0);
    // The margins count from the outer edge, and the frame takes up part of that. With a margin of
    // 4 and a frame 1 wide, a document margin of 3 puts the text 4 from the edge.
    const qreal frameWidth = mEditor->frameWidth();
    if (horizontal && mMultiLine && mEditorFollowsText) {
        const qreal margin = mDataSetPart ? 0 : mMarginLeft - frameWidth;
        frame.setMargin(margin);
        document->setDocumentMargin(margin);
        root->setFrameFormat(frame);
        // Wrapped text keeps its width and grows downwards; the single line below does the
        // reverse.
        mEditor->SetAutoWidth(false);
        mEditor->SetAutoHeight(true);
    } else if (horizontal && mEditorFollowsText) {
        frame.setTopMargin(mMarginTop - frameWidth);
        frame.setBottomMargin(mMarginBottom - frameWidth);
        frame.setLeftMargin(mMarginLeft - frameWidth);
        frame.setRightMargin(mMarginRight - frameWidth);
        frame.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        root->setFrameFormat(frame);
        mEditor->SetAutoHeight(false);
        mEditor->SetAutoWidth(true);
    } else if (horizontal) {
        mEditor->SetAutoHeight(false);
        mEditor->SetAutoWidth(false);
    } else {
        mEditor->SetAutoHeight(false);
        mEditor->SetAutoWidth(mEditorFollowsText);
    }
}

void ZDataSelector::SetCustomName(const QString& name)
{
    // Kept under any convention, so that a later switch to CustomName finds it; the shown text
    // changes only if that convention is already in use.
    mCustomName = name;
    if (mNamingConvention != ZData::NamingConventionID::CustomName)
        return;
    ZData::IDataSource* source = InputSource();
    SetDisplayText(source ? GetSourceText(source) : name);
}

void ZDataSelector::SetDataBundle(int inputIndex, ZData::IDataBundle* bundle)
{
    // First of all, while mBundle still points to the old bundle, which may be deleted a few lines
    // below.
    DisconnectFromBundle();
    mInputIndex = inputIndex;
    // The same bundle again only moves to another input: handing it over would delete it under us.
    if (mBundle && mBundle != bundle) {
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->DeleteBundle(mBundle);
    }
    mBundle = bundle;
    if (!bundle)
        return;
    ConnectToBundle();
    ZData::IDataSource* resolved = ResolvedSource();
    // Has to be set before GetSourceText, since BuildLabel turns it into the name flags.
    if (resolved)
        mShowChannelName = resolved->GetShowChannelIDName();
    // A measurement or unit selector shows the source's label, or a fixed text when nothing is
    // resolved; a data-set selector does the same with the data set's name.
    if (mMeasurementPart || mUnitPart) {
        SetDisplayText(resolved ? GetSourceText(resolved)
                                : DisplayTexts::DataSelectorTexts[DisplayTexts::SelectorSecondText]);
    } else if (mDataSetPart) {
        ZData::IDataInfo* dataSet = InputDataSet();
        SetDisplayText(
            dataSet ? dataSet->GetName() : DisplayTexts::DataSelectorTexts[DisplayTexts::SelectorFirstText]);
    }
}

QString ZDataSelector::GetSourceText(ZData::IDataSource* source) const
{
    return BuildLabel(source, mShowUnits);
}

QString ZDataSelector::BuildLabel(ZData::IDataSource* source, bool withUnits) const
{
    DataSelectorLabel::LabelInputs inputs;
    // The source is only tested for null: names and units come from the bundle by input index, so
    // passing another source does not change the label.
    inputs.mBound = source && mBundle;
    inputs.mNamingMode = mNamingConvention;
    inputs.mCustomName = mCustomName;
    inputs.mWithUnits = withUnits;
    inputs.mWrap = mMultiLine;
    if (inputs.mBound) {
        const int32_t flags
            = DataSelectorLabel::NameFlags(mShowChannelName, mNamingConvention, mShowMeasurementSymbol);
        // A custom name is the selector's own text and is only decorated by the bundle; for the
        // other conventions the bundle supplies the name itself.
        if (mNamingConvention == ZData::NamingConventionID::CustomName)
            inputs.mCustomDisplayName = mBundle->DecorateInputName(mInputIndex, mCustomName, flags);
        else
            inputs.mNames.Set(
                mNamingConvention, mBundle->GetInputName(mInputIndex, mNamingConvention, flags));
        if (withUnits)
            inputs.mUnitText = mBundle->GetInputUnitText(mInputIndex, flags);
    }
    return DataSelectorLabel::Compose(inputs).mText;
}

QString ZDataSelector::GetUnitText() const
{
    return mBundle ? mBundle->GetInputUnitName(mInputIndex) : QString();
}

bool ZDataSelector::HasInputDataSource() const
{
    return mBundle && mBundle->HasInputDataSource(mInputIndex);
}

bool ZDataSelector::HasInputDataSet() const
{
    return mBundle && mBundle->IsInputBackedByDataSet(mInputIndex);
}

ZData::IDataSource* ZDataSelector::InputSource() const
{
    return HasInputDataSource() ? mBundle->GetInputDataSource(mInputIndex) : nullptr;
}

ZData::IDataSource* ZDataSelector::ResolvedSource() const
{
    // Unlike InputSource, this does not ask HasInputDataSource first, so the two are not
    // interchangeable.
    return mBundle ? mBundle->GetInputRepositoryDataSource(mInputIndex) : nullptr;
}

ZData::IDataInfo* ZDataSelector::InputDataSet() const
{
    return HasInputDataSet() ? mBundle->GetInputDataInfo(mInputIndex) : nullptr;
}

void ZDataSelector::SetShowRunName(bool show)
{
    mShowDataSetName = show;
    // Only a single-line selector takes the data-set name as its text here; a multi-line one keeps
    // its text and repaints.
    if (mMultiLine) {
        update();
        return;
    }
    if (ZData::IDataInfo* dataSet = InputDataSet())
        SetDisplayText(show ? dataSet->GetName() : QString());
}

void ZDataSelector::SetShowRunSymbol(bool show)
{
    mShowDataSetSymbol = show;
    FitHeight();
}

void ZDataSelector::SetShowMeasurementSymbol(bool show)
{
    mShowMeasurementSymbol = show;
    // Rebuilt even when the input has no source, as BuildLabel then composes the unbound text;
    // SetShowUnits leaves the text alone in that case.
    if (mBundle)
        SetDisplayText(GetSourceText(InputSource()));
}

void ZDataSelector::SetShowUnits(bool show)
{
    mShowUnits = show;
    if (ZData::IDataSource* source = InputSource())
        SetDisplayText(GetSourceText(source));
}

void ZDataSelector::SetShowName(int convention)
{
    // An unchanged convention emits nothing, so selectors that set each other's convention from
    // the signal do not loop.
    if (convention == mNamingConvention)
        return;
    mNamingConvention = convention;
    // Emitted before the text is rebuilt: a directly connected receiver sees the new convention
    // but still the old text.
    emit NamingConventionChanged(this, ZData::NamingConventionID::Enum(convention));
    if (ZData::IDataSource* source = InputSource())
        SetDisplayText(GetSourceText(source));
}

bool ZDataSelector::InputHasRunData() const
{
    ZData::IDataSource* source = InputSource();
    if (!source)
        return false;
    // Null for other kinds of source, which then count as not following runs by this flag, and the
    // source type alone is left to decide.
    auto* userData = dynamic_cast<ZData::IUserEnteredDataMeasurement*>(source);
    return DataSelectorLabel::SourceFollowsRuns(
        source->GetSourceType(), userData && userData->GetDataSetCreationFollowsRuns());
}

bool ZDataSelector::NeedsIconRoom(ZData::IDataSource* source)
{
    // A null source gives a null cast and so false, which lets HasIconRoom pass ResolvedSource()
    // on unchecked.
    auto* sensor = dynamic_cast<ZData::ISensorMeasurement*>(source);
    return sensor && !sensor->IsAvailableForCollection();
}

bool ZDataSelector::HasIconRoom(bool needsMeasurementPart) const
{
    // With the argument true, a selector without the measurement part gets no room, whatever its
    // source.
    return (!needsMeasurementPart || mMeasurementPart) && NeedsIconRoom(ResolvedSource());
}

bool ZDataSelector::HasDataSetRoom() const
{
    return mDataSetPart && HasInputDataSet();
}

void ZDataSelector::ResetMargins(const QRect&)
{
    // The same 4 on each side whatever the rectangle; ApplyEditorLayout takes the editor's frame
    // width off these values.
    mMarginTop = mMarginBottom = mMarginLeft = mMarginRight = 4;
}
