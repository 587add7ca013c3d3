#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"

#include <QGraphicsWidget>
#include <QString>
#include <QStringList>

// The test display: a labelled box that may paint a cloud of points, saves one child element with its
// label and records the interface calls it receives. Register() makes it a display kind of the
// registry under the class name "VNTestBox". Main thread only.
class VNTestBox : public QGraphicsWidget, public IEmbeddableContent
{
    Q_OBJECT

public:
    static const QString ClassName;
    // Registers the class with the factory and the display registry; safe to call repeatedly.
    static void Register();

    explicit VNTestBox(QGraphicsItem* parent = nullptr);

    QString mLabel = QStringLiteral("Box");
    int mPointCount = 0;
    // The interface calls in order, by name.
    QStringList mCalls;
    // The curve-fit editor last given; null when none or cleared.
    QObject* mCurveFitEditor = nullptr;
    bool mLocked = false;
    bool mRespond = true;
    // The axis sources handed in, in order.
    QStringList mVerticalSources;
    QStringList mHorizontalSources;
    // Null once it was cleared.
    IVideoAnalysisAdvisee* mAdvisee = nullptr;
    void SetVideoAnalysisAdvisee(IVideoAnalysisAdvisee* advisee) override { mAdvisee = advisee; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    void SetCurveFitEditor(QObject* editor) override;
    bool ApplyDroppedData(const QMimeData* data) override;
    void PageShown() override { mCalls << QStringLiteral("PageShown"); }
    void PageHidden(bool) override { mCalls << QStringLiteral("PageHidden"); }
    void OnPageRemoved() override { mCalls << QStringLiteral("OnPageRemoved"); }
    void OnPageInserted() override { mCalls << QStringLiteral("OnPageInserted"); }
    void SetRespondToNewDataSets(bool respond) override { mRespond = respond; }
    void SetPartsFlag(bool) override { }
    void OnItemRemoved() override { mCalls << QStringLiteral("OnItemRemoved"); }
    void SetPageId(const QUuid&) override { mCalls << QStringLiteral("SetPageId"); }
    void OnCreatedByUser(const QUuid&) override { mCalls << QStringLiteral("OnCreatedByUser"); }
    void RefreshProperties() override { UpdateProperties(true); }
    void UpdateProperties(bool) override { }
    void ConnectToDataToken(const ZDataToken&) override { }
    void SetLocked(bool locked) override { mLocked = locked; }
    void GetPropertyObjects(QList<QPair<QObject*, bool>>& objects) override
    {
        objects.append({ this, true });
    }
    void SetItemContent(IWorkbookItemContent*) override { }
    void SetReducedMode(bool) override { }
    void SetDataSource(const QString& sourceId) override { mVerticalSources << sourceId; }
    void SetIndependentSource(const QString& sourceId) override { mHorizontalSources << sourceId; }
    void BeginPrint() override { }
    void EndPrint() override { }
    void ApplyAppearance() override { mCalls << QStringLiteral("ApplyAppearance"); }
    void HoverLeft() override { }
};
