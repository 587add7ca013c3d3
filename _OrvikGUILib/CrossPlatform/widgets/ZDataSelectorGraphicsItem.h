#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/NamingConventionID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummaryDefinition.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitType.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextLayoutCache.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/xml/ISavable.h"
#include "framework/core/xml/ISaveRestoreState.h"

#include <QGraphicsWidget>
#include <QIcon>
#include <QList>
#include <QPair>
#include <QSet>
#include <QUuid>

class QAction;
class QMenu;
class QMimeData;
class QSignalMapper;
class QWidgetAction;
class ZDataSummary;
class ZDataToken;
class ZTextItemWidget;

namespace Korvel {
class IInterface;
class IVideoSensor;
} // namespace Korvel

namespace ZData {
class IDataBundle;
class IHardwareHubEvents;
class ITrialInfo;
class IDataInfo;
class IDataSource;
class IRepository;
class ISensorMeasurement;
class ZDataBundleDeletedEventArgs;
class ZDataSetNameChangedEventArgs;
class ZDataSymbolChangedEventArgs;
class ZDataSourceReplacedEventArgs;
class ZDataSourceDeletedEventArgs;
class ZInputDataSetChangedEventArgs;
class ZInputDataSetDeletedEventArgs;
class ZInputDataSourceChangedEventArgs;
class ZInputDataSourceReplacedEventArgs;
class ZInputUnitChangedEventArgs;
class ZNameChangedEventArgs;
class ZHubInterfaceEventArgs;
class ZHubVideoSensorEventArgs;
class ZSensorMeasurementEventArgs;
class ZTrialNameChangedEventArgs;
class ZUnitChangedEventArgs;
} // namespace ZData

// The clickable label with which a display names one input of its data bundle: the measurement with
// its units, a run of it, or a data parameter. It draws its own text and highlight, follows the data
// model through the bundle's and the source's events, and reports gestures as signals for its owner,
// which changes the bundle. The bundle is not owned. Main thread only.
class ZDataSelectorGraphicsItem : public QGraphicsWidget,
                                  public ISavable,
                                  public ISaveRestoreState,
                                  public IDataSelector,
                                  public ZEventHandlerHost
{
    Q_OBJECT
    Q_INTERFACES(ISaveRestoreState)

public:
    // Construction flags: which groups the summary definition gains.
    enum SummaryFlag : int { IndexGroup = 1, Group16 = 2, ParameterGroups = 4 };
    // The parts of the label that the pointer or an edit makes active.
    enum LabelPart : int { NoPart = 0, UnitPart = 1, NamePart = 2, RunPart = 4, ParameterPart = 8 };

    ZDataSelectorGraphicsItem(QGraphicsItem* parent, int summaryFlags, bool queuedEditorResize = false);
    ~ZDataSelectorGraphicsItem() override;

    // Shared by every selector; empty until the product fills them.
    static QString NoRunText;
    static QString NoDataText;
    static QString NoParameterText;
    // The unit-bracket template; while empty the name and unit parts have no hit areas.
    static QString UnitBracketTemplate;

    // Binding.
    void SetData(int inputIndex, ZData::IDataBundle* bundle);
    ZData::IDataBundle* GetDataBundle() const { return mBundle; }
    int GetInputIndex() const { return mInputIndex; }

    // Parts.
    void SetNameEditMode(bool on);
    void SetUnitEditMode(bool on);
    void SetRunEditMode(bool on);
    void SetParameterEditMode(bool on);
    bool IsNameEditMode() const { return mMeasurementPart; }
    bool IsUnitEditMode() const { return mUnitPart; }
    bool IsRunEditMode() const { return mRunPart; }
    bool IsParameterEditMode() const { return mParameterPart; }

    void ApplyOrientation(Qt::Orientation orientation, bool wrap);
    Qt::Orientation GetOrientation() const { return mOrientation; }
    bool IsWrapped() const { return mWrap; }
    void SetEditPermission(bool allowed) { mEditPermission = allowed; }
    bool GetEditPermission() const { return mEditPermission; }
    void SetLocked(bool locked);
    bool IsLocked() const { return mLocked; }
    void SetCustomName(const QString& name);
    QString GetCustomName() const { return mCustomName; }
    void SetPlainText(const QString& text);
    QString GetText() const;
    QString GetInputSourceName(int inputIndex) const;
    QString GetSelectedUnitName() const;
    QString FormatLabelForSource(ZData::IDataSource* source) const;
    QString GetNameForMode(ZData::IDataSource* source, int mode) const;
    void AdjustSize();
    // The font, with the label measured in it now rather than at the first paint.
    void SetLabelFont(const QFont& font);

    // Owner flags.
    void SetNamingFixed(bool fixed) { mNamingFixed = fixed; }
    void SetUnitsSuppressed(bool suppressed) { mUnitsSuppressed = suppressed; }
    void SetElide(bool elide) { mElide = elide; }
    void SetChannelNameAllowed(bool allowed) { mChannelNameAllowed = allowed; }
    void SetAddMeasurementSubmenuEnabled(bool enabled) { mAddMeasurementSubmenu = enabled; }
    void SetReplaceMode(bool on) { mReplaceMode = on; }
    void SetIgnoreParentMargins(bool ignore) { mIgnoreParentMargins = ignore; }
    void SetGenericTypeFilter(int filter) { mGenericTypeFilter = filter; }
    void SetSecondFilter(int filter) { mSecondFilter = filter; }
    void SetUseOwnSummaryDefinition(bool own) { mUseOwnSummaryDefinition = own; }
    void SetOwnerSummaryDefinition(ZDataSummaryDefinition* definition)
    {
        mOwnerSummaryDefinition = definition;
    }
    void SetUnitChoices(const QList<QPair<int, QString>>& choices) { mUnitChoices = choices; }
    void SetWarningIcon(const QIcon& icon) { mWarningIcon = icon; }
    const QIcon& GetWarningIcon() const { return mWarningIcon; }
    void SetTextColor(const QColor& color);
    QSet<QUuid>& ConnectedSources() { return mConnectedSources; }
    const ZDataSummaryDefinition& GetSummaryDefinition() const { return mSummaryDefinition; }

    // Geometry, in item coordinates.
    QRectF GetTextRect() const;
    QRectF GetNameRect() const;
    QRectF GetUnitRect() const;
    int GetActivePart() const { return mActivePart; }
    int GetIndicatorWidth() const;
    QSize GetIconSize() const { return mIconSize; }
    // Whether paint draws the highlight now.
    bool IsHighlighted() const;

    // ISavable, ISaveRestoreState: the base selector keeps nothing in the document.
    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
    void SaveState(QDomElement&) override { }
    void RestoreState(QDomElement&) override { }

    // IDataSelector
    void SetUserModified(bool modified) override { mUserModified = modified; }
    bool IsUserModified() const override { return mUserModified; }
    void SetShowRunName(bool show) override;
    bool GetShowRunName() const override { return mShowRunName; }
    void SetShowRunSymbol(bool show) override;
    bool GetShowRunSymbol() const override { return mShowRunSymbol; }
    void SetShowMeasurementSymbol(bool show) override;
    bool GetShowMeasurementSymbol() const override { return mShowMeasurementSymbol; }
    void SetShowUnits(bool show) override;
    bool GetShowUnits() const override { return mShowUnits; }
    bool AreUnitsVisible() const override { return mShowUnits && !mUnitsSuppressed; }
    void SetShowChannelIDName(bool show) override { mShowChannelName = show; }
    bool GetShowChannelIDName() const override { return mShowChannelName; }
    void SetShowName(int mode) override;
    int GetShowName() const override { return mNamingMode; }
    bool InputHasRunData() const override;
    QObject* GetObject() override { return this; }

    // Renames the source in the name kind of the naming mode; other modes keep the custom name.
    void ApplyNameToSource(ZData::IDataSource* source, const QString& text);
    bool IsEditing() const { return mEditing; }
    ZTextItemWidget* GetTextItem() const { return mTextItem; }

    // Menus: rebuilds the main menu for the active part without showing it.
    void PopulateMenu();
    QMenu* GetMainMenu() const { return mMainMenu; }
    // Maps the main menu's entries to their ids for the slot of the menu being built.
    QSignalMapper* GetMainMapper() const { return mMainMapper; }
    QMenu* GetAddMeasurementMenu() const { return mAddMeasurementMenu; }
    QMenu* GetAddMeasurementHostMenu() const { return mAddHostMenu; }
    // The checkable entry of one data source, with its data the EUID text.
    QAction* CreateMeasurementAction(
        ZData::IDataSource* source, const ZDataToken& token, bool showChannel, bool isSensor, QMenu* parent);
    // Where the fallback menu opens, in screen coordinates.
    QPoint GetMenuPosition() const;
    void ShowMenuAtDefaultPosition();

    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;
    void setGeometry(const QRectF& rect) override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void AboutToShowMenu(ZDataSelectorGraphicsItem* selector, QMenu* menu);
    void DataSetNameChanged(ZDataSelectorGraphicsItem* selector, QString& newName);
    void DataMeasurementNameChanged(ZDataSelectorGraphicsItem* selector, QString& newName,
        ZData::NamingConventionID::Enum namingConventionID);
    void DataMeasurementUnitNameChanged(ZDataSelectorGraphicsItem* selector, QString& newName);
    void UserRequestRunChange(IDataSelector* selector, ZDataToken& dataToken);
    void UserRequestUnitChange(IDataSelector* selector, ZData::UnitType::Enum unitID);
    void UserRequestParameterChange(IDataSelector* selector, QString paramID);
    void UserRequestMeasurementChange(IDataSelector* selector, ZDataToken& dataToken);
    void UserRequestAddMeasurement(IDataSelector* selector, ZDataToken& dataToken);
    void UserRequestRemoveMeasurement(IDataSelector* selector, ZDataToken& dataToken);
    // Another adapter (a quick calculation) on the measurement shown.
    void UserRequestAdapterChange(IDataSelector* selector, const ZAdapterToken& adapter);
    void NamingConventionChanged(IDataSelector* selector, ZData::NamingConventionID::Enum convention);
    void SizeChanged(ZDataSelectorGraphicsItem* selector, QSizeF newSize);
    void RequestConnectedDataSources(ZDataSelectorGraphicsItem* selector);
    void ReplaceMeasurement(
        IDataSelector* selector, ZDataToken& dataToken, ZDataToken& oldDataToken, bool isReversal);
    void ReplaceAddedMeasurement(
        IDataSelector* selector, ZDataToken& dataToken, ZDataToken& oldDataToken, bool isReversal);

public slots:
    // Edits the name and then the units in one go.
    virtual void EditMeasurementAndUnits();
    virtual void AddExtraMenuOptions(ZDataSelectorGraphicsItem* selector, QMenu* menu);

protected slots:
    // Starts editing the active part.
    virtual void EditTriggered(bool delayConnection);
    void EditTriggered() { EditTriggered(false); }
    virtual void EditingFinished();
    // Puts the label back and ends editing without a word.
    virtual void EditingCanceled();
    virtual void SlotChangeMeasurement(QString measurementID);
    virtual void SlotAddMeasurement(QString measurementID);
    virtual void SlotChangeDataSet(QString datasetID);
    virtual void SlotDataSetNameChanged(ZDataSelectorGraphicsItem* selector, QString& newName);
    virtual void SlotDataUnitChanged(int unitID);
    virtual void SlotParameterChanged(QString parameterID);
    virtual void SlotDataMeasurementNameChanged(
        ZDataSelectorGraphicsItem* selector, QString& newName, ZData::NamingConventionID::Enum naming);
    virtual void SlotDataMeasurementUnitNameChanged(ZDataSelectorGraphicsItem* selector, QString& newUnit);
    virtual void EditorSizeChanged(QSizeF size);
    // Keeps the cursor inside the editable part.
    void EditorCursorPositionChanged();
    void SlotSkipToUnitEditing();

protected:
    // Event handlers of the model.
    virtual void OnDataBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& args);
    virtual void OnInputDataSetChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args);
    void OnInputDataSetDeleted(ZData::IDataBundle& bundle, ZData::ZInputDataSetDeletedEventArgs& args);
    virtual void OnInputDataSourceChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args);
    virtual void OnDataSetNameChanged(ZData::IDataInfo& info, ZData::ZDataSetNameChangedEventArgs& args);
    virtual void OnTrialNameChanged(ZData::ITrialInfo& trial, ZData::ZTrialNameChangedEventArgs& args);
    virtual void OnDataSourceNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args);
    virtual void OnChannelNameDisplayChanged(ZData::IDataSource& source);
    // Not among the model events the label follows: only so that no pointer outlives the source.
    void OnDataSourceDeleted(ZData::IDataSource& source, ZData::ZDataSourceDeletedEventArgs& args);
    virtual void OnInputUnitChanged(ZData::IDataBundle& bundle, ZData::ZInputUnitChangedEventArgs& args);
    virtual void OnDataSourceUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs& args);
    virtual void OnSensorDisconnected(
        ZData::ISensorMeasurement& sensor, ZData::ZSensorMeasurementEventArgs& args);
    virtual void OnSensorConnected(
        ZData::ISensorMeasurement& sensor, ZData::ZSensorMeasurementEventArgs& args);
    virtual void OnDataSymbolChanged(ZData::IDataInfo& info, ZData::ZDataSymbolChangedEventArgs& args);
    virtual void OnInputDataSourceReplaced(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceReplacedEventArgs& args);
    virtual void OnRepositoryDataSourceReplaced(
        ZData::IRepository& repository, ZData::ZDataSourceReplacedEventArgs& args);
    virtual void OnVideoSensorConnected(
        ZData::IHardwareHubEvents& hub, ZData::ZHubVideoSensorEventArgs& args);
    virtual void OnVideoSensorDisconnected(
        ZData::IHardwareHubEvents& hub, ZData::ZHubVideoSensorEventArgs& args);
    virtual void OnInterfaceChanged(ZData::IHardwareHubEvents& hub, ZData::ZHubInterfaceEventArgs& args);
    virtual void UnsubscribeEvents();
    virtual void SubscribeEvents();
    virtual void UnsubscribeDataInfo(ZData::IDataInfo* info);
    virtual void SubscribeDataInfo(ZData::IDataInfo* info);
    virtual void BuildMeasurementMenu();
    virtual void BuildParameterMenu() { }
    void BuildRunMenu();
    void BuildUnitMenu();
    void BuildAddMeasurementMenu();
    void AddCompatibleMeasurementAction(
        ZData::IDataSource* current, ZData::IDataSource* candidate, const ZDataToken& token, bool byUnitName);
    // Fills the summary from the repository; false when there is no definition or repository.
    bool QueryDataSummary(ZDataSummary& summary) const;
    virtual bool AcceptsDataToken(const ZDataToken& token);
    virtual int GetWrapTextFlags() const { return Qt::TextWrapAnywhere; }
    virtual QString GetNoDataText() const { return NoDataText; }
    virtual QString GetNoParameterText() const { return NoParameterText; }

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

    // The label for the source, or the custom name without source or bundle.
    QString FormatLabel(ZData::IDataSource* source, bool withUnits, bool force) const;
    // The text, then the size and the repaint that every relabel ends with.
    void Relabel(const QString& text);
    // The run's name (the custom name where the selector shows one), or the text of no run.
    void RelabelRun(ZData::IDataInfo* run);
    ZData::IDataSource* InputSource() const;
    bool IsRunSelector() const;
    bool IsSourceDisconnected() const;
    // The measurement parts are subscribed to the source; only run selectors follow the data info.
    bool FollowsSource() const { return mMeasurementPart || mParameterPart; }
    void SubscribeSource(ZData::IDataSource* source);
    void UnsubscribeSource(ZData::IDataSource* source);
    // The hub's interface event for a sensor source, its camera events for a snapshot source.
    void SubscribeHub(ZData::IDataSource* source);
    void UnsubscribeHub();
    // The camera behind a snapshot source, the interface behind a sensor source; null for others.
    static Korvel::IVideoSensor* VideoSensorOf(ZData::IDataSource* source);
    static Korvel::IInterface* InterfaceOf(ZData::IDataSource* source);
    // A sensor that reports itself not connected, or a snapshot source whose camera does.
    static bool IsDisconnectedSource(ZData::IDataSource* source);
    // The document's lines: widest natural width and summed height, of one block or all.
    QSizeF BlockExtent(int block) const;
    QSizeF DocumentExtent() const;
    qreal DocumentMargin() const;

    // Menus and editing flags; the menus and inline editing set them.
    bool mMenuOpenAtDefault = false;
    bool mMenuOpenByClick = false;
    bool mEditing = false;
    bool mUnitEditing = false;
    bool mNameAndUnitsEditing = false;

private:
    void UpdateCursor(bool hand);
    // The editable part of the text being edited; false when there is none.
    bool EditableRange(int& start, int& end) const;
    void DisconnectEditor();
    // The token of a drag that may be dropped here; false for none, a refused one or a media token.
    bool ReadAcceptableToken(const QMimeData* mime, ZDataToken& token);

    int mNamingMode = ZData::NamingConventionID::LongName;
    bool mMeasurementPart = true;
    bool mUnitPart = true;
    bool mRunPart = false;
    bool mParameterPart = false;
    bool mShowUnits = true;
    bool mShowRunName = false;
    bool mShowRunSymbol = false;
    bool mShowMeasurementSymbol = false;
    bool mShowChannelName = false;
    bool mChannelNameAllowed = true;
    bool mUseOwnSummaryDefinition = true;
    bool mLocked = false;
    bool mWrap = false;
    bool mNamingFixed = false;
    bool mUserModified = false;
    bool mUnitsSuppressed = false;
    bool mEditPermission = true;
    bool mElide = false;
    bool mAddMeasurementSubmenu = false;
    bool mReplaceMode = false;
    bool mIgnoreParentMargins = false;
    bool mHovering = false;
    ZData::IDataBundle* mBundle = nullptr; // not owned
    int mInputIndex = -1;
    int mGenericTypeFilter = -1;
    int mSecondFilter = -1;
    int mActivePart = 0;
    ZTextItemWidget* mTextItem = nullptr;
    ZDataSummaryDefinition mSummaryDefinition;
    ZDataSummaryDefinition* mOwnerSummaryDefinition = nullptr; // not owned
    QSet<QUuid> mConnectedSources;
    QList<QPair<int, QString>> mUnitChoices;
    QString mCustomName;
    QIcon mWarningIcon;
    QSize mIconSize;
    Qt::Orientation mOrientation = Qt::Horizontal;
    int mAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    int mTextFlags = Qt::TextSingleLine;
    QColor mTextColor = Qt::black;
    // The label as laid out for the last paint; it is painted again with every change of the data.
    ZTextLayoutCache mTextLayouts;
    // What the subscriptions were made to, so that they are undone on the same objects.
    ZData::IDataSource* mSubscribedSource = nullptr;
    ZData::IDataInfo* mSubscribedInfo = nullptr;
    ZData::IRepository* mSubscribedRepository = nullptr;
    ZData::IHardwareHubEvents* mSubscribedHub = nullptr;
    int mEditStart = 0;
    QString mEditSuffix;
    // The units were shown for the name-and-units edit only.
    bool mUnitsShownForEdit = false;
    QMenu* mMainMenu = nullptr;
    QMenu* mAddMeasurementMenu = nullptr;
    QMenu* mAddHostMenu = nullptr;
    QWidgetAction* mAddHostAction = nullptr;
    QSignalMapper* mMainMapper = nullptr;
    QSignalMapper* mAddMapper = nullptr;
    ZData::ITrialInfo* mSubscribedTrial = nullptr;
};
