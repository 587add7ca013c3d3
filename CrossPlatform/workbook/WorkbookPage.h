#pragma once
#include "CrossPlatform/workbook/WorkbookPageForm.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/xml/ISavable.h"

#include <QFrame>
#include <QPointer>
#include <QUuid>

class ConfigurableToolBar;
class PageToolPalette;
class QSpacerItem;
class Workbook;
class WorkbookPageContentScene;
class WorkbookPageContentView;
namespace ExperimentControls {
class IExperimentSettings;
class ZRunEventArgs;
} // namespace ExperimentControls

// One page of the workbook: a frame around the page's content view with the tool palette on the
// leading side, the display palette on the trailing side and the control bar below, each replaced by
// a "..." button while closed. An ordinary page owns a page number and with it its own experiment
// settings, made current whenever the page is shown; the master page has neither, no tool palette and
// no control bar. Main thread only.
class WorkbookPage : public QFrame, public ISavable, public Ui::WorkbookPage, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(bool LockPage READ GetLockPage WRITE SetLockPage)
    Q_PROPERTY(QString PageName READ GetPageName WRITE SetPageName)
    Q_PROPERTY(bool UseMasterPage READ GetUseMasterPage WRITE SetUseMasterPage)
    Q_PROPERTY(bool SnapToGrid READ GetSnapToGrid WRITE SetSnapToGrid)
    Q_PROPERTY(bool SnapToGuides READ GetSnapToGuides WRITE SetSnapToGuides)
    Q_PROPERTY(bool EnableMargins READ GetEnableMargins WRITE SetEnableMargins)
    Q_PROPERTY(bool ShowToolPalette READ IsToolPaletteVisible WRITE SetShowToolPalette)
    Q_PROPERTY(bool ShowDisplayPalette READ IsDisplayPaletteVisible WRITE SetShowDisplayPalette)
    Q_PROPERTY(bool ShowPageControlBar READ IsControlBarVisible WRITE SetShowPageControlBar)

public:
    static const QString PageNamespace;

    WorkbookPage(Workbook* workbook, bool isMasterPage);
    ~WorkbookPage() override;

    bool IsMasterPage() const { return mIsMasterPage; }
    const ZNumberedObjectID& GetPageNumber() const { return mPageNumber; }
    const QUuid& GetEUID() const { return mEUID; }
    // The settings of this page at the controller; null for the master page.
    ExperimentControls::IExperimentSettings* GetPageSettings() const;

    const QString& GetPageName() const { return mPageName; }
    // Assigns the name and emits PageNamePropertyChanged.
    void SetPageName(const QString& name);
    // The name the page had from its position; a page named by the user no longer follows it.
    const QString& GetAutomaticName() const { return mAutomaticName; }
    void SetAutomaticName(const QString& name) { mAutomaticName = name; }

    bool GetLockPage() const { return mLocked; }
    void SetLockPage(bool lock);
    bool GetUseMasterPage() const { return mUseMasterPage; }
    void SetUseMasterPage(bool value);
    // Without a scene: false, and writes do nothing.
    bool GetSnapToGrid() const;
    void SetSnapToGrid(bool snap);
    bool GetSnapToGuides() const;
    void SetSnapToGuides(bool snap);
    bool GetEnableMargins() const;
    void SetEnableMargins(bool on);

    bool IsToolPaletteVisible() const;
    bool IsDisplayPaletteVisible() const;
    bool IsControlBarVisible() const;
    // Each write flips the palette, whatever the value.
    void SetShowToolPalette(bool) { CloseToolPalette(); }
    void SetShowDisplayPalette(bool) { CloseDisplayPalette(); }
    void SetShowPageControlBar(bool) { ClosePageControlBar(); }
    bool GetShowAllPalettesChecked() const { return mAllPalettesChecked; }
    void SetShowAllPalettesChecked(bool checked) { mAllPalettesChecked = checked; }
    // Opens or closes all three palettes without undo.
    void SetAllPalettesClosed(bool closed);
    void SetControlBarEnabled(bool enabled);

    PageToolPalette* GetToolPalette() const { return mToolPalette; }
    // The curve-fit editor panel of the tool palette; null without a palette (the master page).
    QObject* GetCurveFitEditor() const;
    PageDisplayPalette* GetDisplayPalette() const { return DisplayPalette; }
    PageControlBar* GetControlBar() const { return mControlBar; }
    WorkbookPageContentView* GetPageContent() const { return PageView; }
    // The content view's scene; null before the page was first shown or loaded.
    WorkbookPageContentScene* GetContentScene() const;
    Workbook* GetWorkbook() const { return mWorkbook; }
    // The workbook is going: its children must no longer reach it.
    void ForgetWorkbook() { mWorkbook = nullptr; }
    QFrame* GetPlaceholder() const { return mPlaceholder; }
    QWidget* GetShownMasterView() const { return mMasterView; }

    double GetAvailableHeight() const;
    double GetAvailableAspectRatio() const;
    double GetPageWidth() const;
    double GetPageHeight() const;
    double GetCustomPageAspectRatio() const;

    void ShowMasterPageView(bool show);
    void Activate();
    void Deactivate(bool pageAfterCurrent);
    void SetPageAfterCurrent(bool pageAfterCurrent);
    void ActivateTools();
    void StopAllOutputs();
    void CopyPaletteSettings(WorkbookPage* other);
    void ResetPalettes();
    // The workbook's page format changed.
    void SetPageFormat(int format, bool scaleItems);
    int GetPageFormat() const { return mPageFormat; }

    // Builds the page's frame and palettes; a page made while a file is opened waits for its Load,
    // or for this when the file has no element for it. Once only.
    void InitializePage();

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

signals:
    void PageNamePropertyChanged(WorkbookPage* page);
    void PageShown(bool shown);

public slots:
    void CloseToolPalette();
    void CloseDisplayPalette();
    void ClosePageControlBar();
    void SlotClosedStatusChanged(bool closed);

protected slots:
    void SlotToolPaletteOrientationChanged() { }
    void SlotToolPalettePinned(bool isToolPalettePinned);

public:
    Q_INVOKABLE QString GetMetaData(QString propertyName);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The master page's view hidden and forgotten; its start screen judged again as its own page's.
    void WithdrawMasterPageView();
    void ConnectPalette(ConfigurableToolBar* palette, void (WorkbookPage::*close)());
    void MakePlaceholder();
    void PlaceToolPalette(bool widthChanged);
    void UpdatePaletteButtons();
    void UpdateAllPalettesChecked(bool closed);
    int VisiblePaletteCount() const;
    // Lets go of the page's settings at the controller, and with delete of the settings and the number.
    void ReleasePageSettings(bool deleteSettings);
    void SubscribeRunEvent(ExperimentControls::IExperimentSettings* settings);
    void OnRunChanged(
        ExperimentControls::IExperimentSettings& sender, ExperimentControls::ZRunEventArgs& args);
    // Flips a palette through an undo command.
    void FlipPalette(ConfigurableToolBar* palette);
    bool IsFileBeingOpened() const;

    Workbook* mWorkbook;
    bool mIsMasterPage;
    QString mPageName;
    QString mAutomaticName;
    ZNumberedObjectID mPageNumber;
    QUuid mEUID;
    bool mLocked = false;
    bool mUseMasterPage = true;
    bool mAllPalettesChecked = true;
    bool mFirstShowPending = true;
    bool mSettingsMade = false;
    // Format 4 switches margins and snapping off; these come back when the page leaves it.
    bool mFillFormatOverride = false;
    bool mSavedMargins = true;
    bool mSavedSnapToGrid = true;
    int mPageFormat = 0;
    double mCustomWidth = 0;
    double mCustomHeight = 0;
    QPointer<QWidget> mMasterView;
    PageToolPalette* mToolPalette = nullptr;
    PageControlBar* mControlBar = nullptr;
    QPointer<QFrame> mPlaceholder;
    QSpacerItem* mLeadingControlSpacer = nullptr;
    QSpacerItem* mTrailingControlSpacer = nullptr;
};
