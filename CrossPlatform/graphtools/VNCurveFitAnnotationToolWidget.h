#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitListener.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QColor>
#include <QFont>
#include <QGraphicsWidget>
#include <QPointer>

class CurveFitParameterWidget;
class ICurveFitControls;
class ProgressSpinThread;
class QDomElement;
class QTimer;
class QGraphicsGridLayout;
class ZCurveFitNumberFormatterChangedEventArgs;
class ZCurveFitStartedEventArgs;
class ZTextElement;
struct CurveFitVisibilitySettings;

// The content of a curve fit's box: name, expression (bold, underlined), the parameter and statistics
// rows, or the status text of a failed fit in their place, and a progress line while a fit runs. It
// follows its fit as a listener until the fit goes away; visibility changes are applied later, from the
// event loop. A fit that runs longer than a moment shows "computing…" in its rows until its figures
// are in. Lives in the text box of the fit's annotation tool. Main thread only; the spinner thread
// talks to it through queued signals.
class VNCurveFitAnnotationToolWidget : public QGraphicsWidget,
                                       public ICurveFitListener,
                                       public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(bool CurveFitShowTitleName READ GetShowTitleName WRITE UpdateCurveFitName)
    Q_PROPERTY(bool CurveFitShowUncertainty READ GetShowUncertainty WRITE UpdateUncertainty)
    Q_PROPERTY(bool CurveFitShowMSE READ GetShowMSE WRITE UpdateShowMSEError)
    Q_PROPERTY(bool CurveFitShowRootMSE READ GetShowRootMSE WRITE UpdateShowRMSError)
    Q_PROPERTY(bool CurveFitShowRegressionCoefficient READ GetShowRegression WRITE
            UpdateCurveFitRegressionCoefficient)
    Q_PROPERTY(ZCommand CurveFitProperties READ GetPropertiesCommand NOTIFY SignalPropertiesTriggered)

public:
    static const char* const SettingsElement;

    VNCurveFitAnnotationToolWidget(ICurveFitControls* curveFit, QGraphicsItem* parent);
    ~VNCurveFitAnnotationToolWidget() override;
    VNCurveFitAnnotationToolWidget(const VNCurveFitAnnotationToolWidget&) = delete;
    VNCurveFitAnnotationToolWidget& operator=(const VNCurveFitAnnotationToolWidget&) = delete;

    // The fit's name, expression and status texts again; the fit item calls it when it shows the box.
    void RefreshAll();
    void WriteSettings(QDomElement& parent) const;
    void ReadSettings(const QDomElement& parent);

    ICurveFitControls* GetCurveFit() const { return mCurveFit; }
    const CurveFitVisibilitySettings& GetVisibility() const { return *mVisibility; }
    CurveFitParameterWidget* GetParameterWidget() const { return mParameterWidget; }
    // 0 while the rows show, 1 while the status text of a failed fit shows.
    int GetResultIndex() const { return mResultIndex; }
    ZTextElement* GetNameLabel() const { return mNameLabel; }
    ZTextElement* GetExpressionLabel() const { return mExpressionLabel; }
    ZTextElement* GetFailedLabel() const { return mFailedLabel; }
    ZTextElement* GetProgressLabel() const { return mProgressLabel; }
    ProgressSpinThread* GetSpinThread() const { return mSpinThread; }
    const QColor& GetTextColor() const { return mTextColor; }

    bool GetShowTitleName() const;
    bool GetShowUncertainty() const;
    bool GetShowMSE() const;
    bool GetShowRootMSE() const;
    bool GetShowRegression() const;
    ZCommand GetPropertiesCommand() const;

    Q_INVOKABLE QString GetMetaData(QString propertyName);

    // ICurveFitListener
    void CurveFitChanged(ICurveFitControls* fit) override;
    void CurveFitGoingAway(ICurveFitControls* fit) override;
    void CurveFitVariableNamesChanged(ICurveFitControls* fit) override;
    bool AnswerCurveFitQuestion(ICurveFitControls*, int) override { return false; }
    bool AddPropertyAdapters(QList<QPair<QObject*, bool>>& adapters) override;

    // The same, by the names the box's users know them by.
    void OnCurveFitUpdated();
    void OnCurveFitDeleted();
    void OnCurveFitExpressionChanged();

signals:
    void SignalDelayInitialize();
    void SignalPropertiesTriggered();
    void SignalUpdateSize();

public slots:
    void SlotPromotionButtonClicked(bool checked);
    void SlotRemoveStatusLabel();
    void SlotUpdateTextColor(QColor& colour);
    void UpdateUncertainty(bool isChecked);
    void UpdateVariableNames(bool isChecked);
    void UpdateShowMSEError(bool isChecked);
    void UpdateShowRMSError(bool isChecked);
    void UpdateCurveFitRegressionCoefficient(bool isChecked);
    void UpdateCurveFitName(bool isChecked);
    void SlotUpdateProgressLabel(QString progressLabelText);
    void ShowProgressSpin();
    void ShowProgressLabel();
    void SlotPropertiesTriggered();
    bool IsCurveFitLinearFit();
    void SetCurveFitTitleFont(QFont titleFont);
    void SetCurveFitExpressionFont(QFont expressionFont);
    void SetCurveFitParameterFont(QFont paramFont);
    void SlotDelayInitialize();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    void OnNumberFormatterChanged(ZCurveFitNumberFormatterChangedEventArgs& args);
    void OnFitStarted(ZCurveFitStartedEventArgs& args);
    // A fit still running a while after its start: the rows show no figures of the rows before.
    void OnComputingDue();
    void Subscribe(bool subscribe);
    void ShowResult(int index);
    void ReplaceParameterWidget();
    void SizeFailedLabel();
    CurveFitParameterWidget* MakeParameterWidget();
    void StopSpinner();
    ZTextElement* MakeLabel(const QString& objectName, const QString& text, const QFont& font);

    ICurveFitControls* mCurveFit;
    ZTextElement* mNameLabel = nullptr;
    QGraphicsGridLayout* mGridLayout = nullptr;
    ZTextElement* mFailedLabel = nullptr;
    CurveFitParameterWidget* mParameterWidget = nullptr;
    ZTextElement* mExpressionLabel = nullptr;
    bool mIsLinearFit = false;
    CurveFitVisibilitySettings* mVisibility = nullptr;
    QColor mTextColor = Qt::black;
    ProgressSpinThread* mSpinThread = nullptr;
    // Started with each fit; a fit that ends before it fires keeps the rows as they were meanwhile.
    QTimer* mComputingTimer = nullptr;
    ZTextElement* mProgressLabel = nullptr;
    int mNeedsRebuild = 1;
    QFont mTitleFont;
    QFont mExpressionFont;
    QFont mParameterFont;
    // Grid row 2 shows one of the rows (0) and the failure text (1).
    int mResultIndex = 0;
    // The panel objects of the last list handed out; they go with the widget or with the next list.
    QList<QPointer<QObject>> mAdapters;
};
