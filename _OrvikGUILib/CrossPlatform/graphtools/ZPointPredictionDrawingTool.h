#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/AddFirstPointPredictionEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/PointPredictionOwner.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZPredictionDrawingTool.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptOwner.h"

#include <QPointer>

class ZFloatingPromptGraphicsItem;
class ZMouseReleaseEventArgs;

// The prediction tool with which the student clicks points on the graph; a floating prompt asks for
// points and a Done click. The first click hands its point to the owner through an event (the owner
// creates the prediction data set with it); every later click is one undoable command. On a time axis
// with a usable sample period the gap since the last point is filled at every period, with y
// interpolated, up to MaxPointsPerCommand points; on other axes each click adds one point.
// Main thread only.
class ZPointPredictionDrawingTool : public ZPredictionDrawingTool,
                                    public ZFloatingPromptOwner,
                                    public PointPredictionOwner
{
    Q_OBJECT

public:
    // A gap of this many sample periods or more gets only the clicked point.
    static constexpr int MaxPointsPerCommand = 10000;

    ZPointPredictionDrawingTool(QGraphicsObject* parent, ZPlotArea* plotArea, const QString& undoText);
    ~ZPointPredictionDrawingTool() override;

    // The prediction tool's, and the prompt's visibility with it.
    void DetachFromGraph() override;
    void ReattachToGraph() override;
    // A press on the box at the position (box coordinates): adds points.
    void ActivateAt(const QPointF& position);

    virtual QString GetPromptText() const;
    // The prompt over the plot area, animated, shown.
    virtual void CreatePrompt(const QString& acceptLabel, const QString& cancelLabel);
    ZFloatingPromptGraphicsItem* GetPrompt() const;

    void SetPointPredictionBundle(ZData::IDataBundle2D* bundle) { mPointBundle = bundle; }
    ZData::IDataBundle2D* GetPointPredictionBundle() const { return mPointBundle; }
    int GetClickCount() const { return mClickCount; }
    int GetCommittedCount() const { return mCommittedCount; }
    bool IsFirstPointPending() const { return mFirstPointPending; }

    // The box follows the data area again.
    void FitToDataArea();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // ZFloatingPromptOwner
    void PromptHoverEntered() override;
    void PromptHoverLeft() override;

    // PointPredictionOwner
    void SetPredictionActive(bool active) override;
    bool HasNoCommittedPoints() const override { return mCommittedCount == 0; }
    bool AreAllPointsCommitted() const override { return mClickCount == mCommittedCount; }
    void RequestPredictionData() override;
    void IncrementCommittedPoints() override { ++mCommittedCount; }
    void DecrementCommittedPoints() override { --mCommittedCount; }

    ZEvent<ZGraphTool*> PredictionDataRequested;
    ZEvent<AddFirstPointPredictionEventArgs&> FirstPointAdded;

public slots:
    void SlotPredictionFinishedPressed();
    void SlotCancelButtonClicked();

private:
    void OnBoxDragged(unsigned int reason, QPointF offset);
    void OnBoxPressed(QPointF& position);
    void OnBoxReleased(bool& handled, ZMouseReleaseEventArgs& arguments);
    void OnAxesChanged(int*);
    // The press's values through the axes; false when either is not a finite number.
    bool ValuesAt(const QPointF& position, double& x, double& y) const;
    void AddPoints(double x, double y);
    // The points between the bundle's last point and x at every period; false to add x alone.
    bool FillGap(double x, double y, QVector<ZDataValue>& xs, QVector<ZDataValue>& ys);
    void PushPoints(const QVector<ZDataValue>& xs, const QVector<ZDataValue>& ys);

    bool mFirstPointPending = true;
    bool mSeriesStartPending = true;
    ZData::IDataBundle2D* mPointBundle = nullptr;
    QPointer<ZFloatingPromptGraphicsItem> mPrompt;
    int mClickCount = 0;
    int mCommittedCount = 0;
};
