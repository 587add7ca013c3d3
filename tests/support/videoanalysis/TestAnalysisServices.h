/*
 * Text requests are answered with a string that names the request, and the same string goes into
 * mCalls, so a test can match a label it finds to the call that supplied it. Register and
 * unregister calls share that log, which gives one order for all of them.
 */
#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlayApplicationServicesProvider.h"

#include <QList>
#include <QSet>

// Analysis services that keep the register of overlays, record the calls in order and answer texts
// made of the call's name; installed for as long as it lives.
class TestAnalysisServices : public IVideoOverlayApplicationServicesProvider
{
public:
    TestAnalysisServices();
    ~TestAnalysisServices() override;

    void RegisterOverlay(IVideoOverlay* overlay) override;
    void UnregisterOverlay(IVideoOverlay* overlay) override;
    QString GetTrackedObjectBaseName() override { return Record(QStringLiteral("BaseName")); }
    QString GetDefaultXAxisLabel() override { return Record(QStringLiteral("XAxis")); }
    QString GetDefaultYAxisLabel() override { return Record(QStringLiteral("YAxis")); }
    QString GetDefaultAnnotationText() override { return Record(QStringLiteral("Annotation")); }
    QString GetResourceText6() override { return Record(QStringLiteral("Text6")); }
    QString GetQuantityName(int kind, int form) override
    {
        // Both numbers are part of the text: kind 2 in form 1 answers "Quantity 2 1".
        return Record(QStringLiteral("Quantity %1 %2").arg(kind).arg(form));
    }
    QString GetResourceText8() override { return Record(QStringLiteral("Text8")); }
    QString GetResourceText9() override { return Record(QStringLiteral("Text9")); }
    QString GetResourceText10() override { return Record(QStringLiteral("Text10")); }
    QString GetResourceText11() override { return Record(QStringLiteral("Text11")); }
    QString GetResourceText12() override { return Record(QStringLiteral("Text12")); }
    QString GetResourceText13() override { return Record(QStringLiteral("Text13")); }
    QString GetResourceText14() override { return Record(QStringLiteral("Text14")); }
    QString GetResourceText15() override { return Record(QStringLiteral("Text15")); }
    QString GetResourceText16() override { return Record(QStringLiteral("Text16")); }
    IAutotrackingControl* CreateAutoTrackingDialog(QGraphicsItem*, IOverlayAutotrackingTool*) override
    {
        Record(QStringLiteral("Dialog"));
        // The request is logged, but the caller gets no dialog and must cope with null.
        return nullptr;
    }

    // Plain pointers, not owned: an overlay stays in the set until it is unregistered.
    QSet<IVideoOverlay*> mOverlays;
    QStringList mCalls;

private:
    QString Record(const QString& call);

    // The services that were installed before, held for the destructor to reinstall and not
    // deleted here.
    IVideoOverlayApplicationServicesProvider* mPrevious;
};
