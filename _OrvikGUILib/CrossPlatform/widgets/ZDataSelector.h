#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/NamingConventionID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummaryDefinition.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitType.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IDataSelector.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/xml/ISavable.h"
#include "framework/core/xml/ISaveRestoreState.h"

#include <QAbstractButton>
#include <QIcon>

class QMenu;
class QMimeData;
class QSignalMapper;
class ZDataToken;
class ZTextEdit;

namespace ZData {
class IDataBundle;
class IDataInfo;
class IDataSource;
class ISensorMeasurement;
class ZDataBundleDeletedEventArgs;
class ZDataSetNameChangedEventArgs;
class ZDataSymbolChangedEventArgs;
class ZInputDataSetChangedEventArgs;
class ZInputDataSourceChangedEventArgs;
class ZInputDataSourceReplacedEventArgs;
class ZInputUnitChangedEventArgs;
class ZNameChangedEventArgs;
class ZSensorMeasurementEventArgs;
class ZUnitChangedEventArgs;
} // namespace ZData

// The flat button with which a panel names one input of a data bundle: the measurement with its units,
// or the input's data set (run). Its measurement name, units and data-set name are hot parts under the
// pointer: a press opens the menu of that part, whose choice becomes a request signal for the owner;
// the names can be edited in place, and the edits are applied by overridable slots. It owns its bundle
// and hands it to the repository for deletion when it takes another or dies. Main thread only.
class ZDataSelector : public QAbstractButton,
                      public ISavable,
                      public ISaveRestoreState,
                      public IDataSelector,
                      public ZEventHandlerHost
{
    Q_OBJECT
    Q_INTERFACES(ISaveRestoreState)

public:
    // Space between the icon or symbol and the text.
    static constexpr int IconGap = 6;

    // Construction flags: the measurement menu also lists index measurements (1) and the sources of
    // type 1008 (2).
    enum MenuFlag : int { IndexMeasurements = 1, Type1008Sources = 2 };
    // The parts of the text.
    enum Part : int { NoPart = 0, UnitPart = 1, MeasurementPart = 2, DataSetPart = 4 };

    explicit ZDataSelector(QWidget* parent = nullptr, int menuFlags = 0);
    ~ZDataSelector() override;

    // Configuration; each re-applies the layout.
    void SetMeasurementSelectable(bool selectable);
    void SetUnitSelectable(bool selectable);
    void SetDataSetSelectable(bool selectable);
    bool IsMeasurementSelectable() const { return mMeasurementPart; }
    bool IsUnitSelectable() const { return mUnitPart; }
    bool IsDataSetSelectable() const { return mDataSetPart; }
    // Kept for subclasses; this class never reads it.
    void SetEditFlag(bool flag) { mEditFlag = flag; }
    bool GetEditFlag() const { return mEditFlag; }
    void SetEditorFollowsText(bool follows);
    bool GetEditorFollowsText() const { return mEditorFollowsText; }
    // Orientation 2 vertical (drawn turned by -90 degrees), any other horizontal; multi-line only
    // horizontally.
    void SetLayout(int orientation, bool multiLine);
    // The same layout under the name the data pages use.
    void SetTextFormat(int orientation, bool multiLine) { SetLayout(orientation, multiLine); }
    // Whether the measurement name is a part under the pointer (its menu, its in-place edit); off, the
    // selector still names and follows its measurement. On also makes the measurement selectable.
    void SetNameEditMode(bool editable);
    bool GetNameEditMode() const { return mNameEditMode; }
    // The part that is active (a Part value; others are refused).
    void SetEditPart(int part);
    int GetEditPart() const { return mHotPart; }
    int GetOrientation() const { return mOrientation; }
    bool IsMultiLine() const { return mMultiLine; }
    int GetAlignment() const { return mAlignment; }
    int GetTextFlags() const { return mTextFlags; }
    void SetCustomName(const QString& name);
    QString GetCustomName() const { return mCustomName; }
    // Shown before the text of a sensor measurement without live hardware; room is kept even when empty.
    void SetIcon(const QIcon& icon) { mIcon = icon; }

    // Binding and text.
    virtual void SetDataBundle(int inputIndex, ZData::IDataBundle* bundle);
    ZData::IDataBundle* GetDataBundle() const { return mBundle; }
    int GetInputIndex() const { return mInputIndex; }
    // Sets the button's text and fits the widget to it.
    virtual void SetDisplayText(const QString& text);
    virtual QString GetSourceText(ZData::IDataSource* source) const;
    virtual QString BuildLabel(ZData::IDataSource* source, bool withUnits) const;
    QString GetUnitText() const;
    bool HasInputDataSource() const;
    bool HasInputDataSet() const;

    // Geometry, in widget coordinates.
    QRect GetTextBounds() const;
    virtual QRect GetTextRect() const;
    QRect GetMeasurementRect() const;
    // The measurement part of a right-to-left text, whose name stands at the right edge.
    void GetRightToLeftMeasurementRect(QRect& part) const;
    virtual QRect GetUnitRect() const;
    int GetHotPart() const { return mHotPart; }
    // Re-fits the widget to its text.
    void FitHeight();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Menus: fills the menu for the hot part without showing it.
    void PopulateMenu();
    QMenu* GetMenu() const { return mMenu; }
    const ZDataSummaryDefinition& GetSummaryDefinition() const { return mSummaryDefinition; }
    // Runs the menu next to the hot part; returns when it closed.
    void ShowMenu();

    // Editing.
    bool IsEditing() const { return mEditing; }
    // The in-place editor, made on first use.
    ZTextEdit* GetEditor();
    // Renames the source in the name of the naming convention; conventions 4 and 5 keep the custom name.
    void ApplyNameToSource(ZData::IDataSource* source, const QString& name);

    // ISavable, ISaveRestoreState: the owner saves the bundle and the settings.
    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
    void SaveState(QDomElement&) override { }
    void RestoreState(QDomElement&) override { }

    // IDataSelector: the run options name the data-set role's, the user-modified flag is the choice to
    // ignore a new sensor source's own display settings, and the naming mode is the naming convention.
    void SetUserModified(bool ignoreSourceSettings) override { mIgnoreSourceSettings = ignoreSourceSettings; }
    bool IsUserModified() const override { return mIgnoreSourceSettings; }
    void SetShowRunName(bool show) override;
    bool GetShowRunName() const override { return mShowDataSetName; }
    void SetShowRunSymbol(bool show) override;
    bool GetShowRunSymbol() const override { return mShowDataSetSymbol; }
    void SetShowMeasurementSymbol(bool show) override;
    bool GetShowMeasurementSymbol() const override { return mShowMeasurementSymbol; }
    void SetShowUnits(bool show) override;
    bool GetShowUnits() const override { return mShowUnits; }
    bool AreUnitsVisible() const override { return mShowUnits; }
    // The text follows at the next rebuild.
    void SetShowChannelIDName(bool show) override { mShowChannelName = show; }
    bool GetShowChannelIDName() const override { return mShowChannelName; }
    void SetShowName(int convention) override;
    int GetShowName() const override { return mNamingConvention; }
    // A bound input whose source's data sets follow the runs.
    bool InputHasRunData() const override;
    QObject* GetObject() override { return this; }

    // Written directly: elide a single line in the middle; draw an empty selector as a raised button.
    bool mElide = false;
    bool mDrawEmptyBevel = true;

signals:
    void AboutToShowMenu(ZDataSelector* selector, QMenu* menu);
    void SizeChanged(ZDataSelector* selector, QSize newSize);
    void DataSetNameChanged(ZDataSelector* selector, QString& newName);
    void DataMeasurementNameChanged(
        ZDataSelector* selector, QString& newName, ZData::NamingConventionID::Enum namingConventionID);
    void DataMeasurementUnitNameChanged(ZDataSelector* selector, QString& newName);
    void UserRequestRunChange(IDataSelector* selector, ZDataToken& dataToken);
    void UserRequestUnitChange(IDataSelector* selector, ZData::UnitType::Enum unitID);
    void UserRequestMeasurementChange(IDataSelector* selector, ZDataToken& dataToken);
    void NamingConventionChanged(IDataSelector* selector, ZData::NamingConventionID::Enum namingConvention);
    // For subclasses and owners; this class never emits it.
    void ReplaceMeasurement(
        IDataSelector* selector, ZDataToken& dataToken, ZDataToken& oldDataToken, bool isReversal);

public slots:
    // Edits the measurement name and then the units in one go.
    void EditMeasurementAndUnits();

protected slots:
    void EditTriggered(bool delayConnection) { BeginEditing(delayConnection); }
    void EditTriggered() { BeginEditing(false); }
    void EditingFinished() { EndEditing(); }
    virtual void SlotChangeMeasurement(QString measurementID);
    virtual void SlotChangeDataSet(QString datasetID);
    virtual void SlotDataSetNameChanged(ZDataSelector* selector, QString& newName);
    virtual void SlotDataUnitChanged(int unitID);
    virtual void SlotDataMeasurementNameChanged(
        ZDataSelector* selector, QString& newName, ZData::NamingConventionID::Enum namingConventionID);
    virtual void SlotDataMeasurementUnitNameChanged(ZDataSelector* selector, QString& newName);
    virtual void EditorSizeChanged(QSize size);
    virtual void EditorCursorPositionChanged() { KeepCursorInEditedPart(); }
    virtual void EditorSelectionChanged() { KeepCursorInEditedPart(); }
    virtual void SlotSkipToUnitEditing();
    // Escape: the text before the edit comes back and nothing is emitted.
    virtual void EditingCanceled();

protected:
    virtual void ConnectToBundle();
    virtual void DisconnectFromBundle();
    virtual void BeginEditing(bool delayConnection);
    virtual void EndEditing();

    // Handlers of the model's events.
    virtual void OnBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& args);
    virtual void OnInputDataSetChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args);
    virtual void OnInputDataSourceChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args);
    virtual void OnInputDataSourceReplaced(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceReplacedEventArgs& args);
    virtual void OnDataSetNameChanged(ZData::IDataInfo& dataSet, ZData::ZDataSetNameChangedEventArgs& args);
    virtual void OnSourceNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args);
    virtual void OnSourceChanged(ZData::IDataSource& source);
    virtual void OnInputUnitChanged(ZData::IDataBundle& bundle, ZData::ZInputUnitChangedEventArgs& args);
    virtual void OnSourceUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs& args);
    // Hardware attached to or detached from a sensor measurement.
    virtual void OnSensorMeasurementChanged(
        ZData::ISensorMeasurement& sensor, ZData::ZSensorMeasurementEventArgs& args);
    virtual void OnDataSetSymbolChanged(ZData::IDataInfo& dataSet, ZData::ZDataSymbolChangedEventArgs& args);

    // A hook called with the new geometry before it is applied: all four margins become 4.
    virtual void ResetMargins(const QRect& geometry);
    virtual void BuildMeasurementMenu();
    void BuildRunMenu();
    void BuildUnitMenu();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent*) override { }

    // The input's own source, and the repository's source under its EUID; null without.
    ZData::IDataSource* InputSource() const;
    ZData::IDataSource* ResolvedSource() const;
    ZData::IDataInfo* InputDataSet() const;
    // Room for the icon before the text: a sensor measurement without live hardware.
    static bool NeedsIconRoom(ZData::IDataSource* source);
    // Icon room by the resolved source, for everything but the part rectangles; with
    // needsMeasurementPart only while the measurement part is on.
    bool HasIconRoom(bool needsMeasurementPart) const;
    bool HasDataSetRoom() const;
    QRect InnerRect() const;
    int DrawFlags() const { return mTextFlags | mAlignment; }
    // The height a multi-line text needs at the widget's width.
    int FittedHeight() const;
    // The input's unit name as the units format shows it.
    QString UnitsText() const;
    // The text to measure: elided in the middle to the width when elide is on and single line.
    QString MeasuredText(int width) const;

    int mEditStart = 0;
    QString mEditTail;
    qreal mMarginTop = 4;
    qreal mMarginBottom = 4;
    qreal mMarginLeft = 4;
    qreal mMarginRight = 4;

private:
    void PaintHorizontal(QPainter& painter);
    void PaintVertical(QPainter& painter);
    // The raised bevel of the hot part, or of an empty selector; the render hints of both layouts.
    void PaintBevel(QPainter& painter, bool empty);
    void DrawBevel(QPainter& painter, const QRect& highlight, bool hovered);
    void FillMenuForHotPart();
    // One list of subscriptions for both ways.
    void SubscribeBundle(bool subscribe);
    void SubscribeSource(ZData::IDataSource* source, bool subscribe);
    void SubscribeDataSet(ZData::IDataInfo* dataSet, bool subscribe);
    void KeepCursorInEditedPart();
    // What the editor lets be typed, kept for an editor made later.
    void SetEditorCharacters(const QString& pattern);
    // The editor's frame and sizing for the layout.
    void ApplyEditorLayout();
    // The units of the editor's text; false when there are none.
    bool LocateEditedUnits(int& start, int& end) const;
    void ConnectEditor(bool nameThenUnits);
    void DisconnectEditor();
    // Hides the editor and gives the focus back to the selector.
    void CloseEditor();
    // The token of a drag from this program that names a measurement of the experiment.
    bool ReadDroppedToken(const QMimeData* mime, ZDataToken& token) const;

    ZData::IDataBundle* mBundle = nullptr; // owned: handed to the repository for deletion
    int mInputIndex = -1;
    QMenu* mMenu = nullptr;
    QSignalMapper* mSignalMapper = nullptr;
    ZTextEdit* mEditor = nullptr; // made by GetEditor
    QString mEditorCharacters;
    int mHotPart = NoPart;
    ZDataSummaryDefinition mSummaryDefinition;
    bool mShowUnits = true;
    bool mShowDataSetName = false;
    bool mShowDataSetSymbol = false;
    bool mShowMeasurementSymbol = false;
    bool mShowChannelName = false;
    QIcon mIcon;
    QString mCustomName;
    int mNamingConvention = ZData::NamingConventionID::LongName;
    bool mMeasurementPart = true;
    bool mNameEditMode = true;
    bool mUnitPart = true;
    bool mDataSetPart = false;
    bool mEditFlag = true;
    int mOrientation = Qt::Horizontal;
    bool mMultiLine = false;
    bool mEditing = false;
    bool mEditBoth = false;
    bool mUnitsPending = false;
    bool mEditorFollowsText = true;
    bool mIgnoreSourceSettings = false;
    int mAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    int mTextFlags = Qt::TextSingleLine;
    // What an Escape puts back.
    QString mTextBeforeEdit;
    bool mShowUnitsBeforeEdit = true;
    // The delayed fit reports its own size change.
    bool mApplyingFit = false;
};

Q_DECLARE_METATYPE(ZDataSelector*)
