#pragma once
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ICanvasListenerService.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IToolListenerService.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/xml/ISavable.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QTabWidget>
#include <QVector>

#include <memory>

class IEmbeddableContent;
class QLabel;
class SignalGeneratorSettings;
class QToolBar;
class VNEntryButtonListener;
class WorkbookPageContentScene;
class WorkBookTabBar;
class WorkbookPage;
namespace Korvel {
class IOutput;
}
namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
} // namespace ExperimentControls

// The experiment's set of pages: a tab widget whose tabs are the workbook pages, with the master page
// that is a tab (always tab 0) only while it is edited. Every user change of pages is an undo command.
// A page on which a data collection or a signal generation runs is guarded: its tab shows a stop
// button, its close button is disabled and leaving it asks first. Main thread only; the canvas relays
// also pass calls from the block-coding tool's thread straight on.
class Workbook : public QTabWidget,
                 public ISavable,
                 public ZEventHandlerHost,
                 public ICanvasListenerService,
                 public IToolListenerService
{
    Q_OBJECT
    Q_PROPERTY(ZCommand AddPage READ GetCommand NOTIFY SignalAddPage)
    Q_PROPERTY(ZCommand DeletePage READ GetCommand NOTIFY SignalDeletePage)
    Q_PROPERTY(ZCommand RenamePage READ GetCommand NOTIFY SignalRenamePage)
    Q_PROPERTY(bool MasterPageEdit READ IsMasterPageShown WRITE SetMasterPageEdit)
    Q_PROPERTY(ZListType PageFormat READ GetPageFormatList WRITE SetPageFormatList)
    Q_PROPERTY(ZListType PageDefaultFontSize READ GetPageDefaultFontSize WRITE SetPageDefaultFontSize)

public:
    // The most pages one load makes, far above any real experiment's: the rest of a file's pages are
    // dropped with a log line and a warning to the user, so a hostile file cannot freeze the window.
    static constexpr int MaxLoadedPages = 100;

    Workbook(QWidget* parent, bool createFirstPage);
    ~Workbook() override;

    // Text 10168 with the page number.
    static QString PageNameFor(int number);
    // Shown as plain text on one line: an ampersand is no mnemonic, a line break a space.
    static QString TabTextFor(const QString& pageName);
    // Where the desktop's available area comes from when a file is read; null: the primary screen.
    using DesktopAreaSource = QRect (*)();
    static void SetDesktopAreaSource(DesktopAreaSource source);
    static QRect DesktopArea();

    WorkBookTabBar* GetTabBar() const { return mTabBar; }
    QToolBar* GetCornerToolBar() const { return mCornerToolBar; }
    WorkbookPage* GetActivePage() const { return mActivePage; }
    WorkbookPage* GetMasterPage() const { return mMasterPage; }
    QWidget* GetMasterPageView() const { return mMasterPageView; }
    WorkbookPage* GetPage(int index) const;
    WorkbookPage* GetCollectionPage() const { return mCollectionPage; }
    bool IsMasterPageShown() const;
    // The content scene of the current page; null without one.
    WorkbookPageContentScene* GetCurrentPageScene() const;
    VNEntryButtonListener* GetEntryButtonListener() const { return mEntryButtonListener.get(); }
    // An entry button's wait for its data, as one undo step; a movie display given for a
    // video-analysis tile tells the listener when it made its analysis.
    void StartEntryButtonConnection(int entryId, IEmbeddableContent* movieDisplay);
    int GetMasterPageIndex() const;
    int GetPageFormat() const { return mPageFormat.GetIndex(); }
    double GetCustomPageWidth() const { return mCustomPageWidth; }
    double GetCustomPageHeight() const { return mCustomPageHeight; }
    double GetCustomPageAspectRatio() const;
    bool HasStandardPageFormat() const;
    bool IsLegacyPageFormat() const { return mLegacyPageFormat; }
    bool IsGeneratingOnActivePage() const;
    bool IsCollectingOnActivePage() const;
    bool IsGeneratingOnPage(int index) const;
    bool IsCollectionPageAt(int index) const;
    int ReadWorkbookEntryButtonMode() const;

    void SetMasterPageEdit(bool show);
    void MoveTab(int from, int to);
    void ApplyPageFormat(const ZListType& format, bool scaleItems, bool recoverable);
    void EmitMasterPageVisible();
    void UpdateActivePage();
    // Every page's start screen laid out again from the settings as they are now (a page not shown
    // when it shows); a page switch reads no settings.
    void UpdateStartScreens();
    // A page's scene reports every change of its display selection; nothing while being destroyed.
    void NotifyPageDisplaySelection(bool hasSelection);
    void UpdatePageLockButton(WorkbookPage* page, bool enabled);
    void SetAllPagesLocked(bool lock);
    void PromptStopActions();
    void PushPageSwitch(int fromIndex, int toIndex);
    void PrepareForClose();
    // Renames every automatically named page from index on after its position.
    void RenumberPages(int fromIndex);
    // Renames one page after its position when it still has its automatic name.
    void RenumberPageAt(int index);
    // Inserts a page's tab with its name, the workbook's signals blocked; the tab's index.
    int InsertPageTab(int index, WorkbookPage* page);
    void RemovePageTab(WorkbookPage* page);
    // The stop button of a tab; null without one.
    QWidget* GetStopButton(int index) const;
    // One record per page in tab order: the page's signal generator settings for the output, or the
    // defaults when it has none. Apply gives the page at each position the record of that position.
    void CollectSignalGeneratorSettings(
        Korvel::IOutput* output, QVector<SignalGeneratorSettings>& list) const;
    void ApplySignalGeneratorSettings(
        Korvel::IOutput* output, const QVector<SignalGeneratorSettings>& list) const;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    void ClearCanvas(int canvas) override;
    void SetCanvasShown(int canvas, bool flag) override;
    bool SelectCanvas(int canvas) override;
    void MoveTo(const QPointF& point) override;
    void DrawTo(const QPointF& point) override;
    void SetPenColor(int color) override;
    void SetPenWidth(double width) override;
    void DrawRect(const QSizeF& size, double angle) override;
    void DrawEllipse(const QSizeF& size, double angle) override;
    void SetBrushColor(int color) override;
    void SetBrushStyle(int style) override;
    void Draw5x5Sprite(QVector<int> cells) override;
    void DrawSizedSprite(QPixmap* sprite, const QSizeF& size, double angle) override;
    void AddCanvasListener(ICanvasListener* listener) override;
    void RemoveCanvasListener(ICanvasListener* listener) override;

    bool SetToolValue(const QString& formattedValue) override;
    bool SetToolValue(const ZDataValue& value) override;
    void AddToolListener(IToolListener* listener) override;
    void RemoveToolListener(IToolListener* listener) override;

signals:
    void SignalAddPage();
    void SignalDeletePage();
    void SignalRenamePage();
    void SignalProperties();
    void SignalMasterPageVisible(bool isVisible);
    void SignalPageChanged();
    void SignalPageDisplaySelectionChanged(bool hasSelection);

public slots:
    void SlotSetCurrentIndex(int index);
    void SlotEditMasterPage();
    void SlotTabMoved(int from, int to);
    void SlotShowAllPagePalettes(bool checked);

protected slots:
    void SlotUnlockAllPages() { SetAllPagesLocked(false); }
    void SlotLockAllPages() { SetAllPagesLocked(true); }
    void SlotAddNewPage();
    void SlotDeletePage();
    void EditingFinished(QString tabName, QString oldName);
    void TabCloseRequested(int index);
    void StartPreview();
    void ShowOptions();
    void OnPageNamePropertyChanged(WorkbookPage* page);
    void SlotShowPageToolPalette(bool checked);
    void SlotShowPageDisplayPalette(bool checked);
    void SlotShowPageControlPalette(bool checked);
    void SlotDeleteCurrentlySelectedDisplay();
    void SlotStopAllActionsOnPage(QWidget* page);
    void SlotStopAllActionsOnPageInt(int index);
    void SlotSignalGenerationBegun(
        Korvel::IOutput* output, WorkbookPageTool* toolWidget, int numActiveOnPage);
    void SlotSignalGenerationEnded(
        Korvel::IOutput* output, WorkbookPageTool* toolWidget, int numActiveOnPage);

public:
    Q_INVOKABLE QString GetMetaData(QString propertyName);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    ZCommand GetCommand() const { return ZCommand(); }
    ZListType GetPageFormatList() const { return mPageFormat; }
    void SetPageFormatList(const ZListType& format);
    ZListType GetPageDefaultFontSize() const;
    void SetPageDefaultFontSize(const ZListType& size);

    void BuildCornerToolBar();
    void CreateMasterPage();
    // The view of the master page's scene that pages draw behind their own.
    void CreateMasterPageView();
    // The stored page format, or the one an old file's custom page size calls for.
    void ReadPageFormat(const QDomElement& element);
    WorkbookPage* CreatePage();
    // At least one ordinary page always stays.
    bool MayDeletePage() const;
    WorkbookPage* CurrentPage() const { return GetPage(currentIndex()); }
    bool IsGenerating(WorkbookPage* page) const { return page && mGeneratingPages.contains(page); }
    void AddStopButton(int index);
    // The close button follows the lock, and the stop button goes.
    void ReleaseGuard(WorkbookPage* page);
    void ForgetGeneration(WorkbookPage* page);
    void OnControlStateChanged(ExperimentControls::IExperimentControl& sender,
        ExperimentControls::ZExperimentControlEventArgs& args);
    void OnRecordingModeChanged(ExperimentControls::IExperimentControl& sender,
        ExperimentControls::ZExperimentControlEventArgs& args);
    static bool IsRunMode();
    // What the tab layout is made from (size hints, visibility) and what it gave (geometries).
    QVector<QRect> TabLayoutState() const;
    // Places the tab bar alone when only it asks for a new size (a tab's stop button came or went) and the
    // pane, the page and the corners stay where they are; false, changing nothing, otherwise.
    bool PlaceTabBarAlone(const QVector<QRect>& state);

    WorkBookTabBar* mTabBar = nullptr;
    QToolBar* mCornerToolBar = nullptr;
    bool mInternalMove = false;
    bool mDestroying = false;
    WorkbookPage* mActivePage = nullptr;
    WorkbookPage* mMasterPage = nullptr;
    QPointer<QWidget> mMasterPageView;
    QLabel* mMasterPageLabel = nullptr;
    QMap<WorkbookPageTool*, WorkbookPage*> mGeneratingTools;
    QMap<WorkbookPage*, WorkbookPageTool*> mGeneratingPages;
    WorkbookPage* mCollectionPage = nullptr;
    double mCustomPageWidth = 0;
    double mCustomPageHeight = 0;
    ZListType mPageFormat;
    bool mLegacyPageFormat = false;
    QList<ICanvasListener*> mCanvasListeners;
    QList<IToolListener*> mToolListeners;
    std::unique_ptr<VNEntryButtonListener> mEntryButtonListener;
    QVector<QRect> mTabLayoutState;
};
