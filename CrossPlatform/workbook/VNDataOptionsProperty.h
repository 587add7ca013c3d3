#pragma once
#include "framework/core/xml/ISavable.h"

#include <QObject>

// Whether a display takes up new data sets on its own: two user options combined with where the
// display's page stands. Announces each change of the outcome once. Main thread only.
class VNDataOptionsProperty : public QObject, public ISavable
{
    Q_OBJECT
    Q_PROPERTY(bool AddNewDataSets READ GetAddNewDataSets WRITE SetAddNewDataSets)
    Q_PROPERTY(bool AddNewDataSetsFromPriorPages READ GetAddNewDataSetsFromPriorPages WRITE
            SetAddNewDataSetsFromPriorPages)

public:
    explicit VNDataOptionsProperty(QObject* parent = nullptr);

    bool GetAddNewDataSets() const { return mAddNewDataSets; }
    void SetAddNewDataSets(bool add);
    bool GetAddNewDataSetsFromPriorPages() const { return mAddNewDataSetsFromPriorPages; }
    void SetAddNewDataSetsFromPriorPages(bool add);
    bool GetRespond() const { return mRespond; }

    // The options from the user's settings.
    void LoadDefaults();
    void SetPageShown();
    void SetPageHidden(bool pageAfterCurrent);
    void SetPageAfterCurrent(bool pageAfterCurrent);
    // A display that takes up new data sets on its page but not while the page is hidden takes, once,
    // what it would take were the page shown now, and goes on not following: a print of a page not
    // shown since a run shows what the page shows.
    void TakeMissedDataSets();

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    Q_INVOKABLE QString GetMetaData(QString propertyName);

signals:
    void SignalRespondToNewDataSets(bool shouldRespond);

private:
    void Evaluate();

    bool mAddNewDataSets = true;
    bool mAddNewDataSetsFromPriorPages = false;
    bool mPageCurrent = true;
    bool mPageAfterCurrent = false;
    bool mRespond = true;
};
